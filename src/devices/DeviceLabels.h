#pragma once

#include "base/UiText.h"

#include <QString>
#include <QStringList>

namespace quorda::devices {

// The names of the device fields for people, in the four languages of the tool: kinds 30
// and 50 by the keys of their memory maps (MemoryField::name, and "<name>On" for the switch
// of a ContactID message), kinds 60 and 61 by the names of their tracker fields
// (TrackerField::name, which is also the English name). The windows' own captions are the
// source where they name the field.

// The field's name in a language; empty for a kind or key the table does not know.
QString deviceFieldLabel(int kind, const QString& key, Language language);

// A tracker field's name (TrackerField::name, kinds 60 and 61) in a language; the field's
// own name when the table does not know it.
QString trackerFieldLabel(const char* name, Language language);

// The keys a device kind shows, in the order its dump prints them: for kinds 30 and 50 each
// field and after a message its switch; for 60 and 61 the named tracker fields of every
// variant.
QStringList deviceFieldKeys(int kind);

} // namespace quorda::devices
