/*
 * Implements ScalePort on a QSerialPort and hands it out through a factory with C linkage, so its
 * symbol name is not mangled. QSerialPort's readyRead signal calls the arrival callback, and a
 * ResourceError calls the lost callback. Each callback does nothing until it has been set. open
 * applies the line settings only after the device has opened.
 */
#include "materials/scale/ScalePort.h"

#include <QSerialPort>

namespace {

class SerialScalePort : public oe::ScalePort {
public:
    SerialScalePort()
    {
        QObject::connect(&port_, &QSerialPort::readyRead, this, [this] {
            if (arrival_)
                arrival_();
        });
        QObject::connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
            // Only ResourceError counts as the device going away; other serial errors call nothing
            // here.
            if (e == QSerialPort::ResourceError && lost_)
                lost_();
        });
    }

    bool open(const QString& device, QString* why) override
    {
        port_.setPortName(device);
        // The && chain stops at the first setting that fails, and every failure takes the same
        // path below.
        if (port_.open(QIODevice::ReadWrite) && port_.setBaudRate(QSerialPort::Baud9600) &&
            port_.setParity(QSerialPort::NoParity) && port_.setDataBits(QSerialPort::Data8) &&
            port_.setStopBits(QSerialPort::OneStop) && port_.setFlowControl(QSerialPort::NoFlowControl))
            return true;
        *why = port_.errorString();
        // Closing here means a failed open never leaves the device held with half-applied
        // settings.
        port_.close();
        return false;
    }
    void close() override { port_.close(); }
    void write(const QByteArray& bytes) override { port_.write(bytes); }
    void flush() override { port_.flush(); }
    void clear() override { port_.clear(); }
    QByteArray readAll() override { return port_.readAll(); }
    void onArrival(std::function<void()> f) override { arrival_ = std::move(f); }
    void onLost(std::function<void()> f) override { lost_ = std::move(f); }

private:
    QSerialPort port_;
    std::function<void()> arrival_, lost_;
};

} // namespace

extern "C" oe::ScalePort* oe_new_scale_port() { return new SerialScalePort(); }
