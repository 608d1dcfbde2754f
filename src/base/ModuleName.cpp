/*
 * Translates between a module kind and the name shown for it, which depends on the edition.
 * moduleName() holds the names in one switch. kindOfModuleName() goes the other way by calling
 * moduleName() for every module kind and edition and comparing the results, so there is no second
 * list to keep in step. Some names belong to several kinds, and for those the reverse lookup gives
 * 0 rather than a guess.
 */
#include "base/ModuleName.h"

#include "base/DeviceKind.h"

namespace quorda {

// A listed kind gets a name in any edition, because its edition choices end in a general case.
// Only a kind without a case gives an empty text.
QString moduleName(int kind, Edition edition) {
    const int e = edition.code;
    // The cast is well defined for any int because DeviceKind has int as its fixed underlying
    // type. An unlisted code matches no case and ends at default.
    switch (static_cast<DeviceKind>(kind)) {
    case DeviceKind::Gsm4:
        // Edition 10 uses the same name for kinds 70 and 71, and edition 20 uses one name for 70,
        // 71 and 80. These names cannot be turned back into a kind.
        return e == 10   ? QStringLiteral("Kambrix GSM4")
               : e == 20 ? QStringLiteral("Gravlyn GSM")
                         : QStringLiteral("Quorda4");
    case DeviceKind::Gsm4Voice:
        switch (e) {
        case 10:
            return QStringLiteral("Kambrix GSM4");
        case 20:
            return QStringLiteral("Gravlyn GSM");
        case 40:
            return QStringLiteral("Quorda T-ORB");
        case 50:
            return QStringLiteral("Mavlet");
        default:
            // Editions 1 and 30 land here, and so does any code without a row in the edition
            // table.
            return QStringLiteral("V-LNK");
        }
    case DeviceKind::Gsm1:
        switch (e) {
        case 10:
            return QStringLiteral("Kambrix GSM1");
        case 20:
            return QStringLiteral("Gravlyn GSM");
        case 30:
            return QStringLiteral("Dunix");
        default:
            return QStringLiteral("Quorda1");
        }
    case DeviceKind::GsmGps:
        // This name does not depend on the edition, so the reverse lookup meets it once per
        // edition, always for the same kind.
        return QStringLiteral("Quorda-GPS");
    case DeviceKind::CidSms:
        return e == 10   ? QStringLiteral("Kambrix CID")
               : e == 30 ? QStringLiteral("Dunixa-CID")
                         : QStringLiteral("Quorda_CID");
    default:
        // Known kinds that are not module kinds, such as 30, 50, 60 and 61, end here too, so an
        // empty name does not prove that the code is unknown.
        return {};
    }
}

int kindOfModuleName(const QString& text) {
    // The text may have been typed by hand, so surrounding spaces are dropped here and letter case
    // is ignored in the comparison below.
    const QString name = text.trimmed();
    // Without this exit, an empty text would equal the empty name of any module kind that
    // moduleName() has no case for.
    if (name.isEmpty())
        return 0;
    // 0 stands for "no match yet" here and for "no kind" in the result, which works because no
    // kind has the code 0.
    int found = 0;
    for (const KindFacts& facts : kindTable()) {
        // Kinds of other families have no name in moduleName(), so comparing them could not give a
        // match.
        if (facts.family != KindFamily::Module)
            continue;
        const int kind = facts.code();
        for (const Edition edition : Edition::all()) {
            // All editions are tried, not only the running one, so a name saved under one edition
            // is also recognised in another.
            if (moduleName(kind, edition).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            // Meeting the same kind again under another edition is no conflict: the general name
            // of kind 70 matches in editions 1, 30, 40 and 50 and still gives 70. A second,
            // different kind makes the name ambiguous. The edition 20 name shared by 70, 71 and 80
            // sets found to one of them and returns 0 at the next.
            if (found != 0 && found != kind)
                return 0;
            found = kind;
        }
    }
    // Still 0 when nothing matched. A name used by one kind in one edition only, such as that of
    // kind 71 in edition 50, gives that kind.
    return found;
}

} // namespace quorda
