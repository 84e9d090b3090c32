#pragma once
// The scale module (liboe_scale.so, beside the executable): the serial port
// the roll scale answers on, through Qt Serial Port. The program opens the
// module with the first scale request or scale test, so starting it does
// not load Qt Serial Port and the device libraries behind it.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

namespace oe {

// One serial port. Deleting it (deleteLater while one of its calls runs)
// closes it.
class ScalePort : public QObject {
public:
    // Opens the device at 9600 baud, no parity, 8 data bits, 1 stop bit,
    // without flow control; false, with the reason, when it cannot.
    virtual bool open(const QString& device, QString* why) = 0;
    virtual void close() = 0;
    virtual void write(const QByteArray& bytes) = 0;
    // Sends what is written and waits until it has gone out.
    virtual void flush() = 0;
    // Drops what arrived and was not read, and what waits to go out.
    virtual void clear() = 0;
    virtual QByteArray readAll() = 0;
    // Called when bytes arrive, and when the device goes away (a cable or
    // adapter pulled out).
    virtual void onArrival(std::function<void()> f) = 0;
    virtual void onLost(std::function<void()> f) = 0;
};

} // namespace oe

extern "C" {
// A new closed port; the caller owns it.
oe::ScalePort* oe_new_scale_port();
}
