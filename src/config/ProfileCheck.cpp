/*
 * Decides whether a file is a saved profile, which device kind it belongs to and whether it fits
 * the kind that is wanted. identifyProfileFile reads the bytes, identifyProfile judges them by
 * size, client records and kind, and checkProfile turns the result into a kind to use or a
 * message. A kind of 0 has two meanings: in an identity it is a four-input profile that does not
 * tell which kind it is, and as wantedKind it accepts any kind.
 */
#include "config/ProfileCheck.h"

#include "base/AtomicFile.h"
#include "base/Cp1250.h"
#include "base/DeviceKind.h"
#include "base/ModuleName.h"
#include "config/ProfileFile.h"
#include "link/ConfigImage.h"

#include <QFileInfo>
#include <algorithm>

namespace quorda::config {
namespace {

constexpr int kCidSmsKind = kindCode(DeviceKind::CidSms);
constexpr int kFourInputKind = kindCode(DeviceKind::Gsm4);

bool isFourInputKind(int kind) {
    return hasBasicImage(kind);
}

// Byte 0 is 0x00; the text runs up to the first 0x00 and only 0x00 follows it.
bool isClientRecord(const QByteArray& record) {
    if (record.at(0) != '\0')
        return false;
    // The search starts at 1 because byte 0 is itself 0x00. Bytes 00 41 42 00 00 pass, while 00 41
    // 00 42 fails because text follows the terminator. With no terminator the text fills the whole
    // record, which is accepted.
    const qsizetype end = record.indexOf('\0', 1);
    return end < 0 ||
           std::all_of(record.begin() + end, record.end(), [](char c) { return c == 0; });
}

QString kindText(int kind, Language language) {
    return kind == 0 ? uiText(TextId::ProfileFourInputKinds, language) : QString::number(kind);
}

} // namespace

ProfileIdentity identifyProfile(const QByteArray& wholeFile) {
    ProfileIdentity identity;
    identity.size = wholeFile.size();
    // The size alone picks the layout, and it must match exactly. That match also guarantees that
    // the record and kind reads below stay inside the file.
    int layoutKind = 0;
    if (identity.size == ProfileFile::fileSize(kCidSmsKind))
        layoutKind = kCidSmsKind;
    else if (identity.size == ProfileFile::fileSize(kFourInputKind))
        layoutKind = kFourInputKind;
    if (layoutKind == 0) {
        identity.problem = ProfileIdentity::Problem::WrongSize;
        return identity;
    }
    const int imageLength = ProfileFile::imageLength(layoutKind);
    QString moduleType;
    for (int k = 0; k < ProfileFile::kClientFields; ++k) {
        // The client records follow the image directly, one after another, each of the same size.
        const QByteArray record =
            wholeFile.mid(imageLength + k * ProfileFile::kRecordSize, ProfileFile::kRecordSize);
        if (!isClientRecord(record)) {
            identity.problem = ProfileIdentity::Problem::NotText;
            return identity;
        }
        // Byte 0 is skipped and the terminator left out: for 00 41 42 00 the terminator is at 3,
        // so 2 characters are taken from position 1.
        if (ProfileFile::clientField(k) == QLatin1String("Edit6"))
            moduleType = Cp1250::decode(record.mid(1, record.indexOf('\0', 1) - 1));
    }
    if (layoutKind == kCidSmsKind) {
        identity.kind = kCidSmsKind;
        return identity;
    }
    // A module keeps its kind at address 255, and a saved profile records it there; profiles
    // saved before that may still name the module in their communicator type.
    const int stored = static_cast<std::uint8_t>(wholeFile.at(link::kKindAddress));
    // The stored byte wins over the module name, which is tried only when the byte is no
    // four-input kind. If neither helps, the file is still accepted as a profile and its kind
    // stays undecided.
    if (isFourInputKind(stored))
        identity.kind = stored;
    else if (const int named = kindOfModuleName(moduleType); isFourInputKind(named))
        identity.kind = named;
    return identity;
}

ProfileIdentity identifyProfileFile(const QString& path) {
    QByteArray bytes;
    // One byte more than the longest profile tells a longer file from a profile.
    if (const FileResult read = readFileStart(path, ProfileFile::fileSize(kCidSmsKind) + 1, bytes);
        !read) {
        // A read error gets its own identity with the error text, so that describeProfileProblem
        // can pass on the reason instead of reporting a wrong size.
        ProfileIdentity identity;
        identity.problem = ProfileIdentity::Problem::Unreadable;
        identity.error = read.error;
        return identity;
    }
    ProfileIdentity identity = identifyProfile(bytes);
    // Only the start was read; the message names the whole file's size.
    identity.size = qMax<qint64>(identity.size, QFileInfo(path).size());
    return identity;
}

QString describeProfileProblem(const ProfileIdentity& identity, const QString& path,
                               Language language) {
    switch (identity.problem) {
    case ProfileIdentity::Problem::None:
        return {};
    case ProfileIdentity::Problem::Unreadable:
        return identity.error;
    case ProfileIdentity::Problem::WrongSize:
        // Both values go into one arg() call, which fills the places in a single pass, so a "%1"
        // or "%2" inside the path is not taken for a placeholder.
        return uiText(TextId::ProfileNotProfile, language)
            .arg(path, uiText(TextId::ProfileWrongSize, language).arg(identity.size));
    case ProfileIdentity::Problem::NotText:
        return uiText(TextId::ProfileNotProfile, language)
            .arg(path, uiText(TextId::ProfileNotText, language));
    }
    return {};
}

ProfileCheck checkProfile(const ProfileIdentity& identity, const QString& path, int wantedKind,
                          Language language) {
    ProfileCheck check;
    if (!identity.isProfile()) {
        check.message = describeProfileProblem(identity, path, language);
        return check;
    }
    // An undecided profile fits any four-input kind but not kind 100, whose profiles are told
    // apart by their size.
    const bool fits = wantedKind == 0 || identity.kind == wantedKind ||
                      (identity.kind == 0 && isFourInputKind(wantedKind));
    if (!fits) {
        check.message =
            uiText(TextId::ProfileOtherKind, language)
                .arg(path, kindText(identity.kind, language), QString::number(wantedKind));
        return check;
    }
    // The wanted kind comes first, so an undecided profile takes on the kind the caller asked for.
    // With no wish and no known kind, the plain four-input kind is used.
    check.kind = wantedKind != 0 ? wantedKind : identity.kind != 0 ? identity.kind : kFourInputKind;
    return check;
}

ProfileCheck checkProfileFile(const QString& path, int wantedKind, Language language) {
    return checkProfile(identifyProfileFile(path), path, wantedKind, language);
}

} // namespace quorda::config
