// The plan of a send from a known starting point: which positions and blocks go, worked out
// from the layout's rules (a setting of several bytes whole, a flag by its byte, protected
// positions never, kind 100's block area by block), and the settings picked with --only.
#include "config/SendPlan.h"
#include "sim/VirtualModule.h"
#include "support/ImageContexts.h"

#include <QTest>
#include <numeric>

using namespace quorda;

namespace {

// The module is a temporary, but the image is returned by value and so outlives it. Two calls with
// the same kind are expected to give the same starting image.
link::ConfigImage factory(int kind) {
    return sim::VirtualModule(kind, 28, sim::VirtualModule::Memory::Factory).memory();
}

// Both ends are included: range(512, 543) gives 32 positions.
QList<int> range(int first, int last) {
    QList<int> positions(last - first + 1);
    std::iota(positions.begin(), positions.end(), first);
    return positions;
}

QList<int> toList(const std::vector<int>& values) {
    return QList<int>(values.begin(), values.end());
}

// The start with the settings of `edits` changed through the model, as the window or a
// profile editor would change them, then the raw byte changes of `pokes` (address, value).
link::ConfigImage edited(const link::ConfigImage& start, int kind, const QVariantMap& edits,
                         const QList<int>& pokes) {
    link::ConfigImage image = start;
    // Without edits the image skips the decode and encode round trip, so a row that only pokes
    // bytes differs from the start in exactly those bytes.
    if (!edits.isEmpty()) {
        config::SettingsModel model;
        // The model is filled from the start first, so that encoding it again changes just the
        // edited settings.
        config::DecodeImage(start, model, companyContextOf(kind));
        for (auto it = edits.begin(); it != edits.end(); ++it)
            model.setValue(it.key(), it.value());
        config::EncodeImage(model, image, companyContextOf(kind));
    }
    // The list is read in pairs and a value without a partner is ignored. The pokes come after the
    // encoding, which could otherwise overwrite them.
    for (qsizetype i = 0; i + 1 < pokes.size(); i += 2)
        image[std::size_t(pokes[i])] = std::uint8_t(pokes[i + 1]);
    return image;
}

} // namespace

// Each test begins with a factory image as the module's known content, makes a target from it with
// edited() and checks what planSend or its helpers make of the difference.
class SendPlanTest : public QObject {
    Q_OBJECT
private slots:
    // Positions are single addresses of the basic area, while blocks are numbers of 32-byte units
    // above it. A row lists both in the order the plan must give them.
    void plansOnlyTheChangedSettings_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("companyFlag");
        QTest::addColumn<QVariantMap>("edits");
        QTest::addColumn<QList<int>>("pokes");
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<QList<int>>("blocks");

        // The new text has 7 letters, yet all 32 bytes of its field go, so no part of the old text
        // can stay behind it.
        QTest::newRow("one text, sent whole")
            << 71 << false << QVariantMap{{"riasztas", QStringLiteral("Betörés")}} << QList<int>{}
            << range(512, 543) << QList<int>{};
        QTest::newRow("a phone number with one digit changed, sent whole")
            << 71 << false << QVariantMap{{"MaskEdit1", QStringLiteral("+36301234568")}}
            << QList<int>{} << range(256, 271) << QList<int>{};
        // 301 is 0x012D and takes two bytes, 92 and 93. They go together, so the module does not
        // end up with half of an old number and half of a new one.
        QTest::newRow("a 16-bit number, both bytes")
            << 90 << false << QVariantMap{{"SpinEdit10", 301}} << QList<int>{} << range(92, 93)
            << QList<int>{};
        QTest::newRow("a flag bit by its byte") << 71 << false << QVariantMap{{"best13", false}}
                                                << QList<int>{} << QList<int>{11} << QList<int>{};
        QTest::newRow("two settings in address order")
            << 71 << false << QVariantMap{{"riasztas2", QStringLiteral("Tűz")}, {"best13", false}}
            << QList<int>{} << (QList<int>{11} + range(544, 575)) << QList<int>{};
        // The block number is the address divided by 32: 1030 / 32 gives 32, the first block above
        // the basic area. The position list stays empty.
        QTest::newRow("kind 100: a partition name is its block")
            << 100 << false << QVariantMap{} << QList<int>{1024 + 6, 'I'} << QList<int>{}
            << QList<int>{32};
        // Address 1543 lies in block 48 and 3208 in block 100. The blocks between them are not
        // sent, and the flag still goes as a single position.
        QTest::newRow("kind 100: two code rows, two blocks, and a basic byte")
            << 100 << false << QVariantMap{{"best13", false}}
            << QList<int>{48 * 32 + 7, 'A', 100 * 32 + 8, 'B'} << QList<int>{11}
            << QList<int>{48, 100};
        // The pokes are pairs: 75, 254, 255 and 390 all change. Position 390 is in the brand
        // label, which is protected here because the company flag is off.
        QTest::newRow("protected positions never")
            << 71 << false << QVariantMap{} << QList<int>{75, 1, 254, 9, 255, 70, 390, 'X'}
            << QList<int>{} << QList<int>{};
        // With the company flag the label counts as a setting like any other, so one changed byte
        // sends all 16.
        QTest::newRow("the brand label with the user's own company text, whole")
            << 71 << true << QVariantMap{} << QList<int>{390, 'X'} << range(384, 399)
            << QList<int>{};
        // Address 2000 differs in the images, but only kind 100 has anything above the basic area
        // to write, so the plan stays empty.
        QTest::newRow("kinds 70-90 have no block area")
            << 80 << false << QVariantMap{} << QList<int>{2000, 1} << QList<int>{} << QList<int>{};
    }
    void plansOnlyTheChangedSettings() {
        QFETCH(int, kind);
        QFETCH(bool, companyFlag);
        QFETCH(QVariantMap, edits);
        QFETCH(QList<int>, pokes);
        QFETCH(QList<int>, positions);
        QFETCH(QList<int>, blocks);
        const link::ConfigImage start = factory(kind);
        const link::ConfigImage target = edited(start, kind, edits, pokes);
        const config::SendPlan plan =
            config::planSend(start, target, companyContextOf(kind), companyFlag);
        QCOMPARE(toList(plan.transfer.positions), positions);
        QCOMPARE(toList(plan.transfer.blocks), blocks);
        // What the module holds afterwards: the target wherever a send may write, the
        // module's own bytes at the protected positions.
        for (int p = 0; p < link::kImageSize; ++p) {
            // The protected positions are spelled out here and not taken from ImageTransfer, so a
            // change to the rule there shows up as a failure.
            const bool isProtected = p == 75 || p == 254 || p == 255 ||
                                     (!companyFlag && p >= 384 && p <= 399) ||
                                     (kind != 100 && p >= link::kBasicAreaSize);
            QCOMPARE(plan.image[std::size_t(p)],
                     isProtected ? start[std::size_t(p)] : target[std::size_t(p)]);
        }
        // The plan has to keep the image it was worked out from, unchanged.
        QCOMPARE(plan.start, start);
    }

    void picksOnlyTheTickedSettings_data() {
        QTest::addColumn<QVariantMap>("edits");
        QTest::addColumn<QStringList>("only");
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<QStringList>("sent");

        // Four changes that do not depend on each other, except that best11 and best13 are bits of
        // the same byte, 11.
        const QVariantMap twoPhonesAndFlags{{"MaskEdit2", QStringLiteral("+36209876543")},
                                            {"MaskEdit3", QStringLiteral("+3630111")},
                                            {"best11", false},
                                            {"best13", false}};
        // Phone numbers take 16 bytes each from address 256, so number 3 starts at 256 + 2 * 16 =
        // 288. The plan reports the setting's name even though it was picked by its label.
        QTest::newRow("by label, any case") << twoPhonesAndFlags << QStringList{"phone number 3"}
                                            << range(288, 303) << QStringList{"MaskEdit3"};
        QTest::newRow("by name") << twoPhonesAndFlags << QStringList{"MaskEdit2"} << range(272, 287)
                                 << QStringList{"MaskEdit2"};
        // The whole byte 11 has to be sent, so the plan must combine the new bit of best13 with
        // the module's old bit of best11.
        QTest::newRow("one flag of a byte whose other flag also changed")
            << twoPhonesAndFlags << QStringList{"best13"} << QList<int>{11}
            << QStringList{"best13"};
        // The name is a known setting, but its value is the same in both images. Picking it is no
        // reason to send it.
        QTest::newRow("a name that does not change sends nothing")
            << twoPhonesAndFlags << QStringList{"riasztas"} << QList<int>{} << QStringList{};
    }
    void picksOnlyTheTickedSettings() {
        QFETCH(QVariantMap, edits);
        QFETCH(QStringList, only);
        QFETCH(QList<int>, positions);
        QFETCH(QStringList, sent);
        const link::ConfigImage start = factory(71);
        const link::ConfigImage target = edited(start, 71, edits, {});
        const config::SendPlan plan =
            config::planSend(start, target, companyContextOf(71), false, only);
        QCOMPARE(toList(plan.transfer.positions), positions);
        QStringList names;
        for (const config::SettingChange& change : plan.changes)
            names.append(change.name);
        QCOMPARE(names, sent);
        // The unticked settings keep the module's values, also inside a shared byte.
        config::SettingsModel after;
        config::SettingsModel before;
        config::SettingsModel wanted;
        config::DecodeImage(plan.image, after, companyContextOf(71));
        config::DecodeImage(start, before, companyContextOf(71));
        config::DecodeImage(target, wanted, companyContextOf(71));
        for (auto it = edits.begin(); it != edits.end(); ++it) {
            const bool ticked = sent.contains(it.key());
            // A ticked setting is compared with the decoded target and not with the raw edit, so
            // both values have gone through the same encoding.
            QCOMPARE(after.value(it.key()), (ticked ? wanted : before).value(it.key()));
        }
    }

    void unknownNamesAreNamed() {
        // A setting can be given by name or by label, and a table row by its number after a slash.
        // A row number beyond the table is as unknown as a wrong name, and the unknown ones come
        // back as they were typed.
        QCOMPARE(config::unknownSettingNames({"Phone number 2", "MaskEdit2", "StringGrid3/12",
                                              "event code row 12", "no such", "StringGrid3/999"}),
                 (QStringList{"no such", "StringGrid3/999"}));
    }

    void changedSinceNamesTheSettings() {
        const link::ConfigImage start = factory(71);
        link::ConfigImage module = start;
        // Address 257 is the second character of phone number 1, so the 3 after the plus sign
        // becomes a 9. The report gives the whole number, not the one byte.
        module[257] = '9';
        module[98] = 0x42; // a byte no setting owns
        // Both 257 and 98 differ, but just the addresses in the list are looked at, so the change
        // at 98 gives no line here.
        const QStringList lines = config::changedSinceLines(
            start, module, {257}, companyContextOf(71), Language::English);
        QCOMPARE(lines, QStringList{"Phone number 1: \"+36301234567\" -> \"+96301234567\""});
        // No setting can be named for this byte, so the line gives its address; the change is
        // still reported.
        QCOMPARE(
            config::changedSinceLines(start, module, {98}, companyContextOf(71), Language::English),
            QStringList{"addresses 98"});
    }
};

QTEST_GUILESS_MAIN(SendPlanTest)
#include "tst_send_plan.moc"
