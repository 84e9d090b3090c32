#pragma once
// A small furniture business to print documents of: a customer with a sales
// rep and terms, two styles, an order of three lines (rows 1, 2 and 4), a
// shipment of two of them with its invoice, the company texts, a picture
// folder of its own and a host that records previews and prints.
#include "app/MainMod.h"
#include "documents/BusinessDocuments.h"
#include "report/Report.h"
#include "runtime/Clock.h"
#include "support/ReportOutput.h"
#include "support/TestDb.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace oe::test {

class DocumentsTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The report the last preview showed.
    std::shared_ptr<report::Report> shown() const { return host_->viewed.empty() ? nullptr : host_->viewed.back(); }
    QString text(const char* element) const { return shown()->text(QString::fromLatin1(element)); }
    bool suppressed(const char* name) const { return shown()->isSuppressed(QString::fromLatin1(name)); }
    // The text of every page of the last preview.
    QString pagesText() const;

    qint64 addCustomer(const QString& name, const Params& more = {});
    qint64 addOrder(qint64 customer, const Params& more = {});
    void addLine(qint64 order, int row, qint64 item, double qty, double price, const Params& more = {});
    qint64 addShipment(qint64 order, const QDate& shipDate, const Params& more = {});
    void addShipmentLine(qint64 shipment, qint64 order, int row, qint64 item, double qty);
    qint64 addInvoice(qint64 shipment, qint64 order, qint64 customer, const QDate& date, double total, const Params& more = {});
    qint64 addPayment(qint64 invoice, qint64 customer, const QDateTime& entered, const QVariant& amount,
                      const QVariant& adjustment, const QString& method = "Check", const QString& checkNum = "1001");
    qint64 addUnit(qint64 item, const QString& location, const Params& more = {});
    qint64 insert(const QString& table, const Params& values);

    std::unique_ptr<RecordingHost> host_;
    QTemporaryDir dir_;
    qint64 rep = 0, term = 0, sofaCat = 0, chairCat = 0, sofa = 0, chair = 0, plant = 0;
    qint64 velvet = 0, tweed = 0, piping = 0;
    qint64 customer = 0, order = 0, shipment = 0, invoice = 0;
};

} // namespace oe::test
