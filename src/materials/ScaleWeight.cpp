#include "materials/ScaleWeight.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSet>
#include <QTimer>

namespace oe {

namespace {

// The ports a request is waiting on, across every screen.
QMutex busyLock;
QSet<QString>& busyPorts()
{
    static QSet<QString> ports;
    return ports;
}

QString trimBlanks(const QString& s)
{
    qsizetype from = 0, to = s.size();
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
    return trimBlanks(trimBlanks(line).remove(QStringLiteral("lb"), Qt::CaseSensitive));
}

ScaleRequest::ScaleRequest() = default;

ScaleRequest::~ScaleRequest()
{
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
    const auto fail = [&](const QString& why) {
        if (done)
            done({false, {}, why});
        return true;
    };
    const QString device = ScaleDevice(comPort);
    if (device.isEmpty())
        return fail(QStringLiteral("No scale port is set up."));
    {
        QMutexLocker lock(&busyLock);
        if (busyPorts().contains(device))
            return fail(QStringLiteral("The scale is busy with another request."));
        busyPorts().insert(device);
    }
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(device);
    if (!port->open(QIODevice::ReadWrite) || !port->setBaudRate(QSerialPort::Baud9600) ||
        !port->setParity(QSerialPort::NoParity) || !port->setDataBits(QSerialPort::Data8) ||
        !port->setStopBits(QSerialPort::OneStop) || !port->setFlowControl(QSerialPort::NoFlowControl)) {
        const QString why = port->errorString();
        port.reset();
        QMutexLocker lock(&busyLock);
        busyPorts().remove(device);
        return fail(QStringLiteral("The scale port cannot be opened: %1").arg(why));
    }
    device_ = device;
    done_ = std::move(done);
    reply_.clear();
    port_ = std::move(port);
    QObject::connect(port_.get(), &QSerialPort::readyRead, port_.get(), [this] {
        reply_ += port_->readAll();
        if (reply_.contains('\r'))
            finish(false);
    });
    QObject::connect(port_.get(), &QSerialPort::errorOccurred, port_.get(), [this](QSerialPort::SerialPortError e) {
        if (e == QSerialPort::ResourceError)
            finish(true);
    });
    timer_ = std::make_unique<QTimer>();
    timer_->setSingleShot(true);
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { finish(true); });
    port_->write("IP\r\n", 4);
    timer_->start(timeoutMs);
    return true;
}

void ScaleRequest::finish(bool timedOut)
{
    if (!port_)
        return;
    const bool ok = !timedOut && reply_.contains('\r');
    port_->close();
    // The port may be the sender of the signal being handled: delete it
    // once control is back in the event loop.
    port_.release()->deleteLater();
    if (timer_) {
        timer_->stop();
        timer_.release()->deleteLater();
    }
    {
        QMutexLocker lock(&busyLock);
        busyPorts().remove(device_);
    }
    Done done = std::move(done_);
    done_ = nullptr;
    if (done)
        done(ok ? ScaleReading{true, ScaleWeightText(reply_), {}}
                : ScaleReading{false, {}, QStringLiteral("The scale did not answer in time.")});
}

} // namespace oe
