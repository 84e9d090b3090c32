/*
 * Reads a weight from the serial scale. ScaleRequest sends one request and reports the first reply
 * that holds a carriage return, or a time-out; ScaleLine keeps the port open by hand for the test
 * window. Both open ports through openScalePort, which records the device in a process-wide busy
 * set under busyLock, and both give the claim back through releaseScalePort or on failure, so one
 * device serves one user at a time. Replies come in through the port's arrival callback while a
 * single-shot QTimer bounds the wait; whichever fires first ends the read, and the later one finds
 * port_ already gone.
 */
#include "materials/ScaleWeight.h"

#include "db/OnDemand.h"
#include "materials/scale/ScalePort.h"

#include <QDir>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

namespace oe {

namespace {

// The ports a request is waiting on, across every screen.
QMutex busyLock;
// A function-local static, so the set exists before its first use from any screen; read or change
// it only while holding busyLock.
QSet<QString>& busyPorts()
{
    static QSet<QString> ports;
    return ports;
}

// Declares ScaleModule with the single entry point oe_new_scale_port, which LoadFunctions resolves
// from the shared library below.
#define SCALE_MODULE_FUNCTIONS(F) F(oe_new_scale_port)
OE_LIBRARY_FUNCTIONS(ScaleModule, SCALE_MODULE_FUNCTIONS)

// Claims the device and opens it at 9600,N,8,1 without flow control; on a
// failure (the scale module missing included) the claim is given back and
// `why` says what went wrong.
std::unique_ptr<ScalePort> openScalePort(const QString& device, QString* why)
{
    {
        QMutexLocker lock(&busyLock);
        // The check and the insert happen under one lock, so two callers cannot both claim the
        // same device.
        if (busyPorts().contains(device)) {
            *why = QStringLiteral("The scale is busy with another request.");
            return nullptr;
        }
        busyPorts().insert(device);
    }
    std::unique_ptr<ScalePort> port;
    QString error;
    try {
        // A Failure thrown while the library loads lands in the catch below, and its text becomes
        // the reason.
        const auto& module = LoadFunctions<ScaleModule>(QDir(ProgramFolder()).filePath(QStringLiteral("liboe_scale.so")),
                                                        QStringLiteral("Reading the scale"));
        port.reset(module.oe_new_scale_port());
        if (!port->open(device, &error)) {
            port.reset();
            error = QStringLiteral("The scale port cannot be opened: %1").arg(error);
        }
    } catch (const Failure& e) {
        error = e.text();
    }
    // Every failure path leaves port empty; the claim taken above is dropped so the device can be
    // tried again.
    if (!port) {
        *why = error;
        QMutexLocker lock(&busyLock);
        busyPorts().remove(device);
    }
    return port;
}

void releaseScalePort(const QString& device)
{
    QMutexLocker lock(&busyLock);
    busyPorts().remove(device);
}

QString trimBlanks(const QString& s)
{
    qsizetype from = 0, to = s.size();
    // Only spaces are trimmed here; tabs and other whitespace stay.
    while (from < to && s.at(from) == ' ')
        ++from;
    while (to > from && s.at(to - 1) == ' ')
        --to;
    return s.mid(from, to - from);
}

} // namespace

QString ScaleDevice(const QString& comPort)
{
    const QString port = comPort.trimmed();
    if (port.startsWith('/'))
        return port;
    // Only one to three digits count as a port number: "3" gives /dev/ttyS2, while "0", "1234" and
    // "COM3" give an empty device.
    static const QRegularExpression whole(QStringLiteral("^\\d{1,3}$"));
    if (!whole.match(port).hasMatch() || port.toInt() < 1)
        return {};
    return QStringLiteral("/dev/ttyS%1").arg(port.toInt() - 1);
}

QString ScaleWeightText(const QByteArray& reply)
{
    QString line = QString::fromLatin1(reply);
    const qsizetype cr = line.indexOf('\r');
    if (cr >= 0)
        line.truncate(cr);
    // Example: " 12.5 lb\r\n" is cut to " 12.5 lb", trimmed to "12.5 lb", loses "lb" to become
    // "12.5 ", and is trimmed to "12.5".
    return trimBlanks(trimBlanks(line).remove(QStringLiteral("lb"), Qt::CaseSensitive));
}

ScaleRequest::ScaleRequest() = default;

ScaleRequest::~ScaleRequest()
{
    // The callback is dropped first, so nothing reports back while the port is closed here.
    done_ = nullptr;
    if (port_) {
        port_->close();
        QMutexLocker lock(&busyLock);
        busyPorts().remove(device_);
    }
}

bool ScaleRequest::waiting() const
{
    return port_ != nullptr;
}

bool ScaleRequest::start(const QString& comPort, int timeoutMs, Done done)
{
    if (waiting())
        return false;
    // Failures before the port is open report through done at once and still answer true, because
    // the request did run.
    const auto fail = [&](const QString& why) {
        if (done)
            done({false, {}, why});
        return true;
    };
    const QString device = ScaleDevice(comPort);
    if (device.isEmpty())
        return fail(QStringLiteral("No scale port is set up."));
    QString why;
    auto port = openScalePort(device, &why);
    if (!port)
        return fail(why);
    device_ = device;
    done_ = std::move(done);
    reply_.clear();
    port_ = std::move(port);
    // Bytes collect across arrivals, and the first carriage return anywhere in the reply ends the
    // read.
    port_->onArrival([this] {
        reply_ += port_->readAll();
        if (reply_.contains('\r'))
            finish(false);
    });
    // A lost port ends the read the same way as a time-out and reports the time-out message.
    port_->onLost([this] { finish(true); });
    timer_ = std::make_unique<QTimer>();
    timer_->setSingleShot(true);
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { finish(true); });
    // This request ends in CR LF, unlike the test window's request, which ends in CR alone.
    port_->write(QByteArray("IP\r\n", 4));
    timer_->start(timeoutMs);
    return true;
}

void ScaleRequest::finish(bool timedOut)
{
    // The arrival, lost and timer paths can all reach here; only the first finds port_ set, so
    // done runs once.
    if (!port_)
        return;
    // A lost port or an expired timer counts as a failure even when a carriage return had already
    // arrived.
    const bool ok = !timedOut && reply_.contains('\r');
    port_->close();
    // The port may be the sender of the signal being handled: delete it
    // once control is back in the event loop.
    port_.release()->deleteLater();
    if (timer_) {
        timer_->stop();
        timer_.release()->deleteLater();
    }
    releaseScalePort(device_);
    // done_ is moved out and cleared before the call, so the callback may start a new request on
    // this same object.
    Done done = std::move(done_);
    done_ = nullptr;
    if (done)
        done(ok ? ScaleReading{true, ScaleWeightText(reply_), {}}
                : ScaleReading{false, {}, QStringLiteral("The scale did not answer in time.")});
}

// ---- ScaleLine ----

ScaleLine::ScaleLine() = default;

ScaleLine::~ScaleLine() { close(); }

void ScaleLine::setPort(const QString& comPort) { comPort_ = comPort; }

bool ScaleLine::isOpen() const { return port_ != nullptr; }

bool ScaleLine::open(QString* why)
{
    if (port_) {
        *why = QStringLiteral("The scale port is already open.");
        return false;
    }
    // device_ is recorded before opening, so close and releaseScalePort free this device even if
    // comPort_ changes later.
    device_ = ScaleDevice(comPort_);
    if (device_.isEmpty()) {
        *why = QStringLiteral("No scale port is set up.");
        return false;
    }
    port_ = openScalePort(device_, why);
    return port_ != nullptr;
}

void ScaleLine::close()
{
    if (timer_) {
        timer_->stop();
        timer_.release()->deleteLater();
    }
    // Clearing done_ makes reading() false, so a read that is closed by hand never calls back.
    done_ = nullptr;
    if (!port_)
        return;
    port_->close();
    port_.release()->deleteLater();
    releaseScalePort(device_);
}

void ScaleLine::send(const QByteArray& bytes)
{
    if (!port_)
        return;
    port_->write(bytes);
    port_->flush();
}

QByteArray ScaleLine::readAll() { return port_ ? port_->readAll() : QByteArray(); }

bool ScaleLine::read(const QByteArray& request, const QByteArray& end, int timeoutMs, Done done, QString* why)
{
    if (!open(why))
        return false;
    port_->clear();
    reply_.clear();
    done_ = std::move(done);
    // end is captured by value; the read ends as soon as the collected bytes contain it anywhere,
    // not only at their end.
    port_->onArrival([this, end] {
        reply_ += port_->readAll();
        if (reply_.contains(end))
            endRead(false);
    });
    timer_ = std::make_unique<QTimer>();
    timer_->setSingleShot(true);
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { endRead(true); });
    port_->write(request);
    timer_->start(timeoutMs);
    return true;
}

void ScaleLine::endRead(bool timedOut)
{
    if (!port_)
        return;
    // Bytes still waiting are taken before close, so a time-out still hands over any partial
    // reply.
    reply_ += port_->readAll();
    // close() clears done_, so the callback is moved out first; it runs after the port is freed
    // and may start another read.
    Done done = std::move(done_);
    close();
    if (done)
        done(reply_, timedOut);
}

} // namespace oe
