#pragma once

#include "base/UiText.h"

#include <QByteArray>
#include <QString>

namespace quorda::config {

// What a file offered as a module profile (*.dat) is, judged from the whole file before any
// of it reaches an image. A profile has no header of its own, but it is not shapeless: it is
// exactly 1792 bytes (kinds 70, 71, 80, 90) or 8960 bytes (kind 100), its six client-data
// records each start with 0x00 and hold text up to a 0x00 that only 0x00 follows, and it
// records the kind it was made for at image address 255 (where a module keeps its kind) and
// in the communicator type of its client data.
struct ProfileIdentity {
    enum class Problem { None, Unreadable, WrongSize, NotText };

    Problem problem = Problem::None;
    qint64 size = 0;
    // The kind the profile records. 0 for a four-input profile (1792 bytes) that records
    // none: one saved before profiles recorded their kind; it fits kinds 70, 71, 80 and 90.
    int kind = 0;
    QString error; // the system's words when the file cannot be read

    bool isProfile() const { return problem == Problem::None; }
};

ProfileIdentity identifyProfile(const QByteArray& wholeFile);
ProfileIdentity identifyProfileFile(const QString& path);

// A profile checked for the kind it is to be used as: a file that is not a profile, or a
// profile of another kind, is refused with a message that names the file and both kinds.
struct ProfileCheck {
    int kind = 0; // the kind to read the profile as
    QString message;

    bool ok() const { return message.isEmpty(); }
};

// wantedKind 0 takes the kind the profile records (70 for a four-input profile without one).
ProfileCheck checkProfile(const ProfileIdentity& identity, const QString& path, int wantedKind,
                          Language language);
ProfileCheck checkProfileFile(const QString& path, int wantedKind, Language language);

// Why a file is not a profile, in the user's language; empty for a profile.
QString describeProfileProblem(const ProfileIdentity& identity, const QString& path,
                               Language language);

} // namespace quorda::config
