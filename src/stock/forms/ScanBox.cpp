/*
 * Provides the scan windows' input and output helpers: OnScanEnter hands a non-empty box's text to
 * a callback on Enter, and NewResultBox and ShowScanResult build and fill a read-only result box.
 */
#include "stock/forms/ScanBox.h"

namespace oe {

void OnScanEnter(TextBox* box, std::function<void(const QString&)> scan)
{
    // The callback is moved into the lambda, and the box is the connection's context, so the
    // connection ends with the box.
    QObject::connect(box, &TextBox::KeyPress, box, [box, scan = std::move(scan)](int& key) {
        if (key != 13)
            return;
        key = 0;
        if (!box->text().isEmpty())
            scan(box->text());
    });
}

QPlainTextEdit* NewResultBox(QWidget* parent, int minWidth, int minHeight)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QStringLiteral("txtResult"));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setMinimumSize(minWidth, minHeight);
    return box;
}

void ShowScanResult(QPlainTextEdit* box, const QString& text, int points, VbColor background)
{
    box->setPlainText(text);
    QFont f = box->font();
    f.setPointSize(points);
    box->setFont(f);
    const QColor c = ToQColor(background);
    // The background is applied as a style sheet built from the colour's RGB parts.
    box->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3);").arg(c.red()).arg(c.green()).arg(c.blue()));
}

} // namespace oe
