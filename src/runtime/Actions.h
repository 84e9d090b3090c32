#pragma once
// The actions of menu items and panel buttons, registered by the folder that
// builds each screen, report or procedure. A menu item whose action is not
// registered is shown but disabled.
#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>

namespace oe::Actions {

using Action = std::function<void(const QVariantList& args)>;
using Available = std::function<bool()>;

// Registers (or replaces) the action of a target: a form class name or a
// procedure name. available, when given, decides whether it can run now.
void define(const QString& target, Action action, Available available = {});
void remove(const QString& target);
// Forgets every action (as before the folders registered theirs).
void removeAll();
bool has(const QString& target);
// Runs the target's action; false when none is registered.
bool run(const QString& target, const QVariantList& args = {});
// Notified after every define or remove while the context object lives
// (the menus refresh their state).
void onChange(QObject* context, std::function<void()> listener);

// Parses a fixed argument list: true, false, 'text' separated by commas.
QVariantList parseArgs(const QString& text);

} // namespace oe::Actions
