#include "app/forms/frmAbout.h"

#include "runtime/Format.h"
#include "app/MainMod.h"
#include "runtime/Messages.h"

#include <QFrame>
#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace oe {

QString AboutVersionText(double programVersion, const QString& buildDate)
{
    return QStringLiteral("Version ") + CStr(programVersion) + buildDate;
}

frmAbout::frmAbout(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("About Screen"));
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    QPixmap pm(250, 166);
    pm.fill(QColor(0xE0, 0xE0, 0xE0));
    {
        QPainter p(&pm);
        p.setPen(QColor(0x60, 0x60, 0x60));
        p.drawRect(0, 0, 249, 165);
        p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("Order Entry"));
    }
    image->setPixmap(pm);

    lblTitle = new QLabel(QStringLiteral("Order Entry Software"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont f = lblTitle->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    lblTitle->setFont(f);
    lblVersion = new QLabel(AboutVersionText(MainMod::ProgramVersion, MainMod::ProgramBuildDate), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblDescription = new QLabel(QStringLiteral("Designed and Written By:"), this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    // The maker: name, street address, city line, telephone line, fax line.
    const char* maker[] = {"Upholstered Furniture Manufacturing", "1 Factory Road", "Anytown, MS 38800",
                           "Telephone: (555) 555-0100", "Fax: (555) 555-0101"};

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));

    auto separator = [this](int index) {
        auto* line = new QFrame(this);
        line->setObjectName(QStringLiteral("Line1_%1").arg(index));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    };
    // The maker's lines stand in a shape of their own.
    auto* shape = new QFrame(this);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setFrameShape(QFrame::Box);
    auto* makerLines = new QVBoxLayout(shape);
    makerLines->addWidget(lblDescription);
    lblDescription->setParent(shape);
    for (const char* text : maker)
        makerLines->addWidget(new QLabel(QString::fromLatin1(text), shape));

    auto* g = new QGridLayout(this);
    g->addWidget(image, 0, 0, 4, 1);
    g->addWidget(lblTitle, 0, 1);
    g->addWidget(lblVersion, 1, 1);
    g->addWidget(separator(0), 2, 1);
    g->addWidget(shape, 3, 1);
    g->addWidget(separator(1), 4, 0, 1, 2);
    g->addWidget(cmdOK, 5, 0);
    g->addWidget(cmdSysInfo, 5, 1, Qt::AlignRight);

    connect(cmdOK, &QPushButton::clicked, this, [this] { unload(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });
    setFixedSize(sizeHint());
}

void frmAbout::Form_Load()
{
    fixedFrame();
    moveFrame(0, 0);
}

void frmAbout::StartSysInfo()
{
    MsgBox(QStringLiteral("System Information Is Unavailable At This Time"));
}

} // namespace oe
