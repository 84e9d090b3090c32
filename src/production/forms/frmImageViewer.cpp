/*
 * Shows one style's picture in a bare window. LoadStyle clears the picture box, looks up the
 * style's picture file and loads it. fitPicture then sets the zoom so the whole picture fits, and
 * every resize stretches the box over the window and fits again.
 */
#include "production/forms/frmImageViewer.h"

#include "app/MainMod.h"
#include "production/ProductionNavigator.h"
#include "runtime/Format.h"

#include <QResizeEvent>
#include <algorithm>

namespace oe {

frmImageViewer::frmImageViewer(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Image Viewer"));
    ImageBox1 = new PictureBox(this);
    ImageBox1->setObjectName(QStringLiteral("ImageBox1"));
    resize(TwipsToPixels(6000), TwipsToPixels(6000));
}

void frmImageViewer::LoadStyle(const QString& itemID)
{
    ImageBox1->Clear();
    if (itemID.isEmpty())
        return;
    const QString path = StylePictureFile(db(), itemID);
    if (!path.isEmpty() && ImageBox1->LoadPicture(path))
        fitPicture();
}

void frmImageViewer::resizeEvent(QResizeEvent* e)
{
    Form::resizeEvent(e);
    ImageBox1->setGeometry(0, 0, int(width() * 0.99), int(height() * 0.99));
    fitPicture();
}

void frmImageViewer::fitPicture()
{
    const QImage& image = ImageBox1->picture();
    if (image.isNull())
        return;
    const QSize room = ImageBox1->viewport()->size();
    // The scale is the smaller fit ratio, capped at 1. For example, a 2000×1000 picture in an
    // 800×600 viewport gives 0.4, which is a zoom of 40.
    const double scale = std::min({1.0, double(room.width()) / image.width(), double(room.height()) / image.height()});
    ImageBox1->setZoom(std::max(1, int(scale * 100)));
}

} // namespace oe
