#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/LookupForm.h"

namespace oe {

// The customer lookup: the active customers holding the typed text in any
// of their names, addresses, phones, e-mail, contact or notes, searched on
// every change of the text; a pick hands the customer's ID to the order
// screen that opened it.
class frmCustomerLookup : public LookupForm {
    Q_OBJECT
public:
    explicit frmCustomerLookup(QWidget* parent = nullptr);
    void Form_Load() override;

    // Puts a non-empty name into the search box and searches; an empty
    // name leaves the list as it is.
    void LoadCustomer(const QString& customerName);

    // The order screen's way in: marks the lookup as opened from an order,
    // loads it, searches for the order's customer text (when any), and
    // disables the order screen until the lookup closes; a pick calls
    // selectCustomerID with the chosen ID as text (empty without a row).
    static frmCustomerLookup* OpenFromOrder(QWidget* orderForm, const QString& customerText,
                                            std::function<void(const QString& id)> selectCustomerID);

protected:
    bool handsBack() const override;

private:
    void UpdateCustomerGrid();

    TextBox* txtSearch;
    GridView* vsfgCustomers;
    QPushButton *btnSelectItem, *btnExit;
};

} // namespace oe
