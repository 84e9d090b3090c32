#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace oe {

// The count scanner: each serial or item code scanned into txtBC is
// recorded as one count row; txtResult shows the answer and txtHistory the
// accepted codes, newest first.
class frmInventoryCountScan : public Form {
    Q_OBJECT
public:
    explicit frmInventoryCountScan(QWidget* parent = nullptr);
    void Form_Load() override;
    // The scan of one code (Enter in txtBC).
    void Scan(const QString& code);
    // The history as kept: codes joined by CR LF.
    QString History() const { return history_; }

private:
    void showResult(const QString& code, const QString& message, bool ok);

    TextBox *txtBC, *txtNotes;
    QPlainTextEdit *txtResult, *txtHistory;
    QPushButton* btnExit;
    QString history_;
};

} // namespace oe
