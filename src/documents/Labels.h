#pragma once
// Barcode labels as raw ZPL: the two ways a text reaches a label printer,
// the template rule every filler follows, the fabric roll label and the
// piece-rate ticket labels.
#include "platform/RawPrinter.h"

#include <QString>
#include <utility>
#include <vector>

namespace oe {

class Db;

// The document name every raw label job carries.
inline constexpr const char* kLabelJobName = "AAAAAA";

// Sends the text, as Windows-1252 bytes and nothing added, as one raw job.
// A printer that cannot be found gives "The Printer Name you typed wasn't
// recognized."; a job that fails on the way says so. Answers true when the
// printer took the job.
bool RawPrint(const QString& text, const QString& printerName);
// The same, to the workstation's label printer (config.txt).
bool RawPrintToLabelPrinter(const QString& text);

// The shared left pad: pad text put in front, whole, until the text is as
// long as the width; never cuts.
QString PadLeftForLabel(const QString& text, int width, const QString& pad);

// A data value made safe to stand in a label: "^" and "~", which start
// printer commands, and the control characters become blanks, so that data
// can never act as a printer command. Every label puts its values through
// this; its template stays as typed. Everything else stays.
QString ZplValue(const QString& value);

// Placeholders and their values, in the filler's order.
using LabelValues = std::vector<std::pair<QString, QString>>;
// Replaces each placeholder, in order, everywhere in the text produced so
// far, comparing exactly; values go in through ZplValue. Unknown
// placeholders stay as typed.
QString FillLabelTemplate(const QString& labelTemplate, const LabelValues& values);

// The unit-label template with the editor's sample values, as its Test
// button prints it.
QString UnitLabelTestText(const QString& labelTemplate);

// The fabric roll label of a roll; empty when the roll ID is empty, no
// whole number or names no roll.
QString RollLabelText(Db& db, const QString& rollId);
// Prints it on the label printer; nothing when there is no label.
void PrintRollLabel(Db& db, const QString& rollId);

// The label of a bundle or frame ticket, filled from its template (with its
// partner ticket on the two-ticket types). A ticket that is not there gives
// an empty text.
QString BundleTicketLabelText(Db& db, const QString& ticketId);
QString FrameTicketLabelText(Db& db, const QString& ticketId);
// Send that label to the label printer; an empty ID does nothing.
void PrintBundleTickets(Db& db, const QString& ticketId);
void PrintFrameTickets(Db& db, const QString& ticketId);

} // namespace oe
