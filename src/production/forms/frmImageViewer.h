#pragma once
// The picture of one style, nothing else: no buttons, no texts, no
// messages. The production navigator opens it for the style of its
// selected schedule row.
#include "runtime/forms/Form.h"
#include "runtime/forms/PictureBox.h"

namespace oe {

class frmImageViewer : public Form {
    Q_OBJECT
public:
    explicit frmImageViewer(QWidget* parent = nullptr);
    // Shows the style's picture; an empty style ID, a style without a
    // picture name or a picture file that is not there leaves the window
    // empty, whatever it showed before.
    void LoadStyle(const QString& itemID);
    PictureBox* picture() const { return ImageBox1; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // The picture as large as the control holds it whole, never enlarged.
    void fitPicture();
    PictureBox* ImageBox1;
};

} // namespace oe
