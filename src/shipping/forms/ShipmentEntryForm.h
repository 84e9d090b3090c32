#pragma once
// What every shipment entry screen is made of: the order's header and
// addresses, the lines grid with its baseline copy, the units and the
// locator beside it, the charges and totals, the hidden holders; the
// customer and order selection chain, the order's header filled from the
// database, the totals and zone freight, the shipment as a save takes it
// and the documents printed after a save. Each screen derives from it and
// adds its own buttons and rules.
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"
#include "shipping/BarcodeBatches.h"
#include "shipping/ShipmentOpen.h"
#include "shipping/ShipmentOrder.h"
#include "shipping/ShipmentSave.h"
#include "shipping/ShipmentTotals.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace oe {

// What one screen's layout has beyond the common controls.
struct ShipmentScreenLayout {
    QString Caption;
    // The "Load" list of truck loads.
    bool Loads = false;
    // The "MS Override" box beside the material surcharge.
    bool MaterialSurchargeOverride = false;
    // The order and shipment IDs are shown in the order's frame.
    bool ShowIds = false;
    QString ShippingTabTitle = QStringLiteral("Shipping Address");
    // The buttons in screen order, name and caption; btnScan, btnSave,
    // btnHold and btnExit are expected among them.
    std::vector<std::pair<const char*, QString>> Buttons;
};

class ShipmentEntryForm : public Form {
    Q_OBJECT
public:
    ShipmentEntryForm(const ShipmentScreenLayout& layout, QWidget* parent);
    // The layout of the screens with loads, the material surcharge
    // override, the IDs shown and the buttons from Load BC Ship (hidden) to
    // Exit.
    static ShipmentScreenLayout LayoutWithLoads(const QString& caption);

    void UpdateTotals();
    void RefreshGrid();
    void CreateCopyGrid();
    void UpdateShipQuantities();
    void LoadSNData();

    // Form-level state.
    bool SaveInProgress = false;
    // The next save stores the shipment as held.
    bool SaveAsHeld = false;
    double DiscountRate = 0;
    double SurchargeRate = 0;
    double MaterialSurchargeRate = 0;
    QString OrderFreightBilling;

    // The rules of this screen's saves.
    shipping::ShipmentPolicy Policy = shipping::ShipmentPolicy::ShipmentEntry();

    Grid* Items() const { return vsfgItems->grid(); }
    Grid* ItemsCopy() const { return vsfgItemsCopy->grid(); }
    Grid* Units() const { return vsfgSN->grid(); }
    bool IsCSShipment() const { return chkCS->Value() != 0; }

protected:
    // Form_Load's common part: the window's place and size, the boxes that
    // only show, today's date and the lists.
    void loadShipmentScreen();
    // Empties the shipment part of the screen; the customer, the tracking
    // number and the check boxes stay. A screen with state of its own
    // empties that too.
    virtual void ClearShipmentScreen();
    // Empties the screen after a refused order or a save, ready for the next.
    void resetForNextOrder();
    // The Clear button of the screens with loads and the material
    // surcharge override: resetForNextOrder, the load list open again, the
    // material surcharge 0 and not overridden.
    void clearForNextOrder();
    // Enables or disables every control whose name does not begin with one
    // of the prefixes.
    void setControlsEnabled(bool on, const QStringList& skip);

    // The customer and order lists.
    virtual void cmbCustomer_Click();
    virtual void cmbOrder_Click() {}
    // Brings the order onto the screen: its header, the charges left to
    // bill, the lines and the totals (nothing while a saved shipment is
    // shown or no order is chosen). Answers false when the order is on
    // hold: the screen is then reset.
    bool fillOrderOnScreen(const QString& orderId);
    // A saved shipment's header and rates on the screen (the screen is
    // cleared first), and its lines, units, previous billing and totals.
    // Answers whether any line carries a quantity.
    void showSavedHeader(const shipping::SavedShipment& s, const QString& shipmentId);
    bool showSavedLines(qint64 orderId, const QString& shipmentId);

    // The order number box on Enter: logs what was typed, then opens the
    // order's held shipment through openHeld (given the shipment's ID and
    // the order's), or selects the order's customer and the order, which
    // loads it. A text that names no open order (or whose held shipment
    // cannot be opened) is refused with a message and the screen cleared.
    enum class OrderBox { Refused, Held, Loaded };
    OrderBox takeOrderFromBox(const std::function<void(qint64 shipmentId, qint64 orderId)>& openHeld);
    // The order's open loads into the load list. An EDI order ships by one
    // of its loads: the screen is then locked but for the load list, the
    // addresses and Exit, and the answer is true.
    bool listOrderLoads();
    // After a saved shipment is shown: the order's loads listed by
    // listLoads, its only open load taken up (chooseLoad) unless the
    // shipment was saved with a load or carries quantities of its own, and
    // a shipment saved with a load shows that load, also a complete one.
    void takeUpSavedLoad(std::optional<qint64> storedLoad, bool withQuantities, const std::function<void()>& listLoads,
                         const std::function<void()>& chooseLoad);
    // ShipByScanOnly is "Yes": ship quantities change only by scans.
    static bool shipByScanOnly();
    // Before scanning: a customer and an order are chosen, or the user is
    // told so.
    bool orderChosenForScan();
    // A ship quantity typed into the lines: a text that is no number
    // becomes 0, more than the order has left is refused with a message and
    // the baseline's quantity put back, and the totals follow. Answers
    // false when the edit was not one of a ship quantity.
    bool shipQtyTyped(int row, int col);

    shipping::TotalsBoxes totalsBoxes() const;
    void showTotals(const shipping::TotalsBoxes& b);
    // A money box left: non-numeric text becomes 0 with a message,
    // otherwise the totals follow.
    void moneyBoxLeft(MoneyBox* box);
    void ApplyZoneFreight();
    shipping::ShipmentInput saveInput() const;
    // A save under way: btnSave off and SaveInProgress on until it ends,
    // also by a failure.
    class SaveRun {
    public:
        explicit SaveRun(ShipmentEntryForm* f);
        ~SaveRun();
        SaveRun(const SaveRun&) = delete;
        SaveRun& operator=(const SaveRun&) = delete;

    private:
        ShipmentEntryForm* f_;
    };
    // Starts a save; nothing while one runs, which keeps its own guard.
    std::unique_ptr<SaveRun> beginSave();
    // "Print Reports?", asked before a save writes anything.
    static bool askPrintReports();
    // A save's check of the screen: customer, order, ship from, terms and
    // at least one line, or the user is told what is required.
    bool saveFieldsComplete();
    // Writes the shipment, then what follows every save before the screen
    // is emptied: the ID in txtID, the units list emptied, the lines and
    // the baseline taken again in edit mode, the documents printed when
    // asked, the scanned counts. Answers the ID and the documents not
    // printed.
    std::pair<QString, QStringList> storeShipment(const shipping::ShipmentInput& in, bool print);
    // Prints the invoice, packing slip and bill of lading of a saved
    // shipment; a document that cannot print stops neither the others
    // nor the screen. Answers those not printed, which tellNotPrinted
    // names once the screen is ready for the next order.
    QStringList printShipmentDocuments(qint64 invoiceId, const QString& shipmentId);
    static void tellNotPrinted(const QStringList& notPrinted, const QString& shipmentId);
    // Edit mode: every control enabled but the labels, the frames and BC
    // Scan, the baseline taken, then the order, the IDs, the amounts that
    // only show, Edit, Reverse and the units list disabled, and Ship All
    // while ship quantities come from scans only. BC Scan is the screen's
    // own call. A shipment whose invoice went to the accounting program is
    // left as it is without "Shipment Edit After Sent to Tavrin": answers
    // false.
    bool enterEditMode();
    // "Are you sure you want to <verb> this shipment?", answered Yes.
    static bool confirmShipment(const QString& verb);
    // Reverse confirmed: the next save stores a new shipment of the order
    // with the freight, the discount and every ship quantity negated; the
    // terms may change, Edit is off, and typed quantities are no longer
    // checked against the order until the screen is cleared.
    void reverseShipment();
    // A ship quantity typed into the lines outside a reversal, checked by
    // shipQtyTyped; answers whether it changed the shipment.
    bool shipQtyEdited(int row, int col);
    // Closing with changes not saved asks first; answers whether to close.
    static bool confirmExitUnsaved();
    // A saved shipment shown locked: the lines with its quantities and
    // units, the totals, the baseline, Exit and the address tabs; Edit and
    // Reverse offered unless the accounting rule locks it. An empty ID
    // shows nothing but locks all the same.
    struct SavedOpening {
        std::optional<qint64> Load;   // the load it was saved with
        bool WithQuantities = false;  // a line carries a quantity
    };
    SavedOpening showSavedShipmentLocked(const QString& shipmentId);
    // The save of Save && New, Hold and the first scan: the permission, the
    // pieces (unless allowZeroQuantity), the required fields and the
    // accounting lock checked, "Print Reports?" asked when promptReports,
    // then the shipment stored with the rows of the barcode batch it was
    // built from, the screen emptied for the next order and the documents
    // that did not print named. Answers the ID, empty when nothing was
    // saved.
    QString saveScreenShipment(bool promptReports, bool allowZeroQuantity, const shipping::BCShipState& batch);
    // The load chosen in the load list into the lines, its ship method onto
    // the screen; answers false when no load is chosen.
    bool fillChosenLoad();
    // The first scan of a new shipment: stored held by save, then shown
    // again by reopen; answers the ID, empty when nothing was saved.
    QString saveHeldThenReopen(const std::function<QString()>& save,
                               const std::function<void(const QString&)>& reopen);
    // A barcode batch chosen in the picker: its customer and order chosen
    // (fillOrder when the order is not listed), its quantities added to the
    // lines and kept in batch for the save. Answers false when the order
    // did not come onto the screen.
    bool takeBarcodeBatch(const shipping::BCShipBatch& b, shipping::BCShipState& batch,
                          const std::function<void(const QString&)>& fillOrder);

    // The locator and the SKU picture for the line that became current.
    void vsfgItems_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);

    QPushButton* button(const char* name) const;
    // Names a control a screen adds and counts it among the screen's
    // controls (enabled and disabled with them).
    template <class T> T* addControl(T* w, const char* name)
    {
        registerControl(w, name);
        return w;
    }
    void registerControl(QWidget* w, const char* name);
    // The row of check boxes and boxes above the order's frame.
    QHBoxLayout* topRow() const { return topRow_; }
    // Whether the shipment on the screen (txtID) may not change: its invoice
    // went to the accounting program and the user lacks "Shipment Edit
    // After Sent to Tavrin". A new shipment is never locked.
    bool savedShipmentLocked();
    // A save's refusal of such a shipment: true, and the user told, when
    // it is locked.
    bool refusedAsLocked();

    // Top row.
    TextBox* txtLoadOrderID;
    CheckBox *chkCS, *chkShowInvoiceAmount;
    // Order info.
    IdCombo *cmbCustomer, *cmbOrder, *cmbLocation, *cmbTerms;
    IdCombo* cmbLoad = nullptr;
    ComboBox* cmbShipMethod;
    TextBox *txtOrderID, *txtID, *txtTrackNumber;
    DatePicker *dtDate, *dtOrderDate;
    QPlainTextEdit *txtMemo, *txtNotes;
    QTabWidget* SSTab1;
    TextBox *txtShipTo, *txtShipAddress1, *txtShipAddress2, *txtShipCity, *txtShipZip, *txtFOB;
    TextBox *txtBillTo, *txtBillAddress1, *txtBillAddress2, *txtBillCity, *txtBillZip;
    ComboBox *cmbShipState, *cmbBillState;
    GridView *vsfgItems, *vsfgItemsCopy, *vsfgSN, *vsfgLocations;
    QLabel *lblTotalScans, *lblTotalPieces, *ImageBox1;
    QGroupBox *FrameShipmentSelection, *FrameTotals;
    // Totals.
    MoneyBox *txtOrderFreight, *txtPrevFreight, *txtFreight;
    MoneyBox *txtOrderMisc, *txtPrevMisc, *txtMisc;
    MoneyBox *txtOrderCCFee, *txtPrevCCFee, *txtCCFee;
    MoneyBox *txtOrderMinOrder, *txtPrevMinOrder, *txtMinOrder;
    MoneyBox *txtSubtotal, *txtTax, *txtTotal, *txtSurcharge, *txtMaterialSurcharge;
    CheckBox *chkOverrideDiscount, *chkTaxable;
    CheckBox* chkMSOverride = nullptr;
    TextBox *txtCubes, *txtWeight, *txtSeats, *txtSeats2, *txtSMSeats;
    TextBox *txtTrailerNumber, *txtSealNumber, *txtTrailerWeight;
    QPushButton *btnScan, *btnSave, *btnHold, *btnExit;
    // Hidden holders.
    TextBox *txtNewShipment, *txtEdit, *txtOrderSource, *txtEDIDocs, *txtLocation, *txtLocationID, *txtRevision,
        *txtTotalCost;
    // "yes" from a confirmed Reverse until the screen is cleared.
    TextBox* txtReversed;

private:
    template <class T> T* named(T* w, const char* name);
    std::vector<QWidget*> controls_;
    QHBoxLayout* topRow_ = nullptr;
};

} // namespace oe
