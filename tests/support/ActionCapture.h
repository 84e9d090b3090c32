#pragma once
// Stands in for procedures run through Actions: each call's target and
// arguments are kept in order, and the stand-ins are removed when the
// capture goes.
#include "runtime/Actions.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <utility>
#include <vector>

namespace oe::test {

class ActionCapture {
public:
    using Call = std::pair<QString, QVariantList>;

    ActionCapture() = default;
    ActionCapture(const ActionCapture&) = delete;
    ActionCapture& operator=(const ActionCapture&) = delete;
    ~ActionCapture()
    {
        for (const QString& p : procedures_)
            Actions::remove(p);
    }

    // Replaces `procedure` with a stand-in that records its calls.
    void operator()(const QString& procedure)
    {
        if (!procedures_.contains(procedure))
            procedures_ << procedure;
        Actions::define(procedure, [this, procedure](const QVariantList& a) { calls.push_back({procedure, a}); });
    }

    std::vector<Call> calls;

private:
    QStringList procedures_;
};

} // namespace oe::test
