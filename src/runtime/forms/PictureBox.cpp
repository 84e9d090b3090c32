/*
 * Loads a picture file into a kept QImage and shows it, scaled by the zoom percent, as a pixmap in
 * a label inside the scroll area. Loading, clearing and zooming all end in refresh, which rebuilds
 * the pixmap from the kept image.
 */
#include "runtime/forms/PictureBox.h"

#include <QImageReader>
#include <QPixmap>

namespace oe {

PictureBox::PictureBox(QWidget* parent) : QScrollArea(parent), view_(new QLabel(this))
{
    view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWidget(view_);
    // The label keeps the size refresh gives it, so a picture larger than the area scrolls.
    setWidgetResizable(false);
}

bool PictureBox::LoadPicture(const QString& path)
{
    QImageReader reader(path);
    QImage image;
    if (!reader.read(&image)) {
        Clear();
        return false;
    }
    image_ = image;
    path_ = path;
    refresh();
    return true;
}

void PictureBox::Clear()
{
    image_ = QImage();
    path_.clear();
    refresh();
}

void PictureBox::setZoom(int percent)
{
    // Zero or a negative percent falls back to 100.
    zoom_ = percent > 0 ? percent : 100;
    refresh();
}

void PictureBox::refresh()
{
    if (image_.isNull()) {
        view_->clear();
        view_->resize(0, 0);
        return;
    }
    // At zoom 50 a 400 by 300 image gives 200 by 150.
    const QSize size = image_.size() * zoom_ / 100;
    view_->setPixmap(QPixmap::fromImage(image_.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    view_->resize(size);
}

} // namespace oe
