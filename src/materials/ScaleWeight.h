#pragma once
// The roll scale on a serial port: 9600 baud, no parity, 8 data bits, 1
// stop bit, no flow control. A request is "IP" + CR LF; the scale answers
// with a line ending in a carriage return that carries the weight in
// pounds, possibly padded and followed by "lb".
//
// A ScaleRequest runs asynchronously on the caller's event loop: the port
// is open only while one request waits, and one port serves one request at
// a time, whichever screen asked. The port itself is the scale module's
// (materials/scale/ScalePort.h), opened with the first request: without
// it a request fails with the reason, as a port that cannot open does.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QTimer;

namespace oe {

class ScalePort;

// The device a configured scale port names: a device path as given, a port
// number N as /dev/ttyS(N-1); empty for anything else.
QString ScaleDevice(const QString& comPort);

// The weight text of a reply: the text before the first carriage return,
// blanks trimmed, every lower-case "lb" removed, blanks trimmed again.
QString ScaleWeightText(const QByteArray& reply);

struct ScaleReading {
    bool ok = false;  // a carriage return came within the time-out
    QString weight;   // ScaleWeightText of the reply
    QString error;    // why it failed: time-out, no port, port busy
};

class ScaleRequest {
public:
    ScaleRequest();
    // Destroying a waiting request closes its port without calling back.
    ~ScaleRequest();
    ScaleRequest(const ScaleRequest&) = delete;
    ScaleRequest& operator=(const ScaleRequest&) = delete;

    using Done = std::function<void(const ScaleReading&)>;
    // Opens the port, sends the request and calls done once: with the
    // weight when a carriage return arrives within timeoutMs, otherwise
    // with the failure. A port that cannot be opened, or one another
    // request is waiting on, fails at once (done runs before start
    // returns). Answers false when this request is still waiting: nothing
    // is started then and done is not called.
    bool start(const QString& comPort, int timeoutMs, Done done);
    bool waiting() const;

private:
    void finish(bool timedOut);
    std::unique_ptr<ScalePort> port_;
    std::unique_ptr<QTimer> timer_;
    QByteArray reply_;
    QString device_;
    Done done_;
};

// The scale's serial line held open by hand, for the scale test window:
// open and close it, send text, take what is waiting, or send a request and
// collect the reply until a given end arrives or the time runs out (the port
// closes after it). It shares the ports' claims with ScaleRequest, so the
// two never use one port at once.
class ScaleLine {
public:
    ScaleLine();
    ~ScaleLine();
    ScaleLine(const ScaleLine&) = delete;
    ScaleLine& operator=(const ScaleLine&) = delete;

    // The port the next open uses (as ScaleDevice reads it).
    void setPort(const QString& comPort);
    bool isOpen() const;
    // False, with the reason, when the line is open already, the port is not
    // set up, busy or cannot be opened.
    bool open(QString* why);
    void close();
    void send(const QByteArray& bytes);
    QByteArray readAll();

    // Opens the line, sends the request and calls done once with everything
    // that arrived: when the reply holds `end`, or when timeoutMs ran out
    // (timedOut). False, with the reason, when the line cannot be opened;
    // done is not called then.
    using Done = std::function<void(const QByteArray& reply, bool timedOut)>;
    bool read(const QByteArray& request, const QByteArray& end, int timeoutMs, Done done, QString* why);
    bool reading() const { return done_ != nullptr; }

private:
    void endRead(bool timedOut);
    QString comPort_, device_;
    std::unique_ptr<ScalePort> port_;
    std::unique_ptr<QTimer> timer_;
    QByteArray reply_;
    Done done_;
};

} // namespace oe
