#pragma once
// A picture control: loads a picture file by its path, shows it at a zoom
// (100: one image pixel per screen pixel), and is shown or hidden as a
// whole.
#include <QImage>
#include <QLabel>
#include <QScrollArea>

namespace oe {

class PictureBox : public QScrollArea {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    // Reads the file; false (and no picture) when it is none this program
    // reads.
    bool LoadPicture(const QString& path);
    void Clear();
    // Percent of the picture's own size.
    void setZoom(int percent);
    int zoom() const { return zoom_; }
    QString path() const { return path_; }
    const QImage& picture() const { return image_; }

private:
    void refresh();
    QLabel* view_;
    QImage image_;
    QString path_;
    int zoom_ = 100;
};

} // namespace oe
