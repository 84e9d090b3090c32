#pragma once
// The frame ticket navigators: saved batches by entry day, purchase order
// and whole frame name; a double-click opens a batch in its generator for
// users who may open the generator. frmFrameTicketNavigator2 searches the
// batches holding a chosen ticket type and opens frmFrameTicketGenerator2;
// frmFrameTicketNavigator lists batches of every type and opens
// frmFrameTicketGenerator.
#include "runtime/forms/Controls.h"
#include "tickets/forms/TicketNavigatorForm.h"

namespace oe {

class FrameTicketNavigatorForm : public TicketNavigatorForm {
    Q_OBJECT
public:
    void Form_Load() override;
    void UpdateGrids() override;
    void btnRefresh_Click() override;
    void btnClear_Click() override;
    void openRow(int row) override;

protected:
    // withType: the ticket type list, needed before a search.
    FrameTicketNavigatorForm(bool withType, QWidget* parent);
    virtual void openBatch(const QString& id) = 0;

    ComboBox* cmbTicketType = nullptr;

private:
    DatePicker *dtStart, *dtEnd;
    TextBox *txtPO, *txtFrame;
};

class frmFrameTicketNavigator2 : public FrameTicketNavigatorForm {
    Q_OBJECT
public:
    explicit frmFrameTicketNavigator2(QWidget* parent = nullptr);

protected:
    void openBatch(const QString& id) override;
};

class frmFrameTicketNavigator : public FrameTicketNavigatorForm {
    Q_OBJECT
public:
    explicit frmFrameTicketNavigator(QWidget* parent = nullptr);

protected:
    void openBatch(const QString& id) override;
};

} // namespace oe
