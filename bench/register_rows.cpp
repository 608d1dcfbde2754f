// The site register's search: 10,000 sites with 10 snapshots each (a module read now and then
// over the years, its numbers changing twice), then a search by a fragment of a phone number
// that only the oldest snapshots of a site hold. Median of 21 searches.
#include "base/AtomicFile.h"
#include "config/ImageCodec.h"
#include "sites/SiteRegister.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace quorda;

namespace {

// Fills a register in a temporary directory, then times the same search on it again and again.
// registerRows draws each site's numbers with mobile(), turns them into three module images with
// image(), and stores the snapshots in batches. One generator feeds all the draws, so adding or
// reordering a draw changes the data after it.
constexpr int kSites = 10000;
// The filling row prints the product, 100,000, as fixed text, so that text has to change together
// with these counts.
constexpr int kSnapshotsPerSite = 10;
// An odd count leaves one middle value: index 10 of the 21 sorted times.
constexpr int kSearches = 21;

const char* const kMobilePrefixes[] = {"+3620", "+3630", "+3670"};
const char* const kApns[] = {"internet.telekom", "net", "internet.vodafone.net", "corp.alarm",
                             "online"};

// The upper bound is exclusive, so the number runs from 1000000 to 9999998 and has seven digits
// without padding.
QString mobile(QRandomGenerator& random) {
    return QString::fromLatin1(kMobilePrefixes[random.bounded(3)]) +
           QStringLiteral("%1").arg(random.bounded(1000000, 9999999));
}

QByteArray image(const QStringList& phones, const QString& account, const QString& apn) {
    config::SettingsModel model;
    for (int i = 0; i < phones.size(); ++i)
        model.setValue(config::phoneFieldName(i), phones.at(i));
    model.setPartitionRow(1, {account, QStringLiteral("Main")});
    model.setValue(QStringLiteral("Edit10"), apn);
    config::ImageContext context;
    context.deviceKind = 71;
    // Zeroed first, so bytes the encoder leaves alone are the same in each image.
    link::ConfigImage bytes{};
    config::EncodeImage(model, bytes, context);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), link::kBasicAreaSize);
}

} // namespace

// --row register runs it.
void registerRows(const QString& filter) {
    const char* name = "register: search by phone fragment";
    if (!QString::fromLatin1(name).contains(filter))
        return;
    std::printf("\nsite register, %d sites x %d snapshots\n", kSites, kSnapshotsPerSite);
    // Declared before the register, so it is destroyed after it and the database is still there
    // while the register shuts down.
    QTemporaryDir dir;
    sites::SiteRegister siteRegister;
    if (!siteRegister.open(dir.filePath(QStringLiteral("register.sqlite")))) {
        std::printf("%-42s %s\n", name, qPrintable(siteRegister.error()));
        return;
    }
    QRandomGenerator random(29);
    // Two monitoring stations everybody reports to, and one number only site 4242's first
    // visits held.
    const QString stations[] = {QStringLiteral("+3614567890"), QStringLiteral("+3612223344")};
    QString sought;
    QElapsedTimer fill;
    fill.start();
    QList<sites::SnapshotInput> batch;
    for (int site = 0; site < kSites; ++site) {
        const QString account = QStringLiteral("%1").arg(random.bounded(1000, 9999));
        const QString apn = QString::fromLatin1(kApns[random.bounded(5)]);
        const QString owner = mobile(random);
        QByteArray visits[3];
        // Drawn for site 4242 too, before it is replaced, so the later sites get the same numbers
        // as without the exception.
        QString first = mobile(random);
        if (site == 4242)
            first = QStringLiteral("+36305557731");
        visits[0] = image({stations[site % 2], owner, first}, account, apn);
        visits[1] = image({stations[site % 2], owner, mobile(random)}, account, apn);
        visits[2] = image({stations[(site + 1) % 2], owner, mobile(random)}, account, apn);
        for (int n = 0; n < kSnapshotsPerSite; ++n) {
            sites::SnapshotInput input;
            input.kind = 71;
            input.operation = n % 2 ? sites::Operation::Send : sites::Operation::Read;
            // Integer division spreads three images over ten snapshots: n 0 to 3 take visit 0, 4
            // to 6 visit 1 and 7 to 9 visit 2.
            input.content = visits[n * 3 / kSnapshotsPerSite];
            input.time =
                QDateTime(QDate(2020, 1, 1), QTime(8, 0), Qt::UTC).addDays(n * 120).addSecs(site);
            input.client.clientName = QStringLiteral("Client %1").arg(site);
            input.client.address =
                QStringLiteral("%1 Main Street, Town %2").arg(site).arg(site % 97);
            input.client.gsmNumber = mobile(random);
            batch.append(input);
        }
        // Ten snapshots a site fill a batch every 200 sites; the second condition stores whatever
        // is left after the last site.
        if (batch.size() >= 2000 || site == kSites - 1) {
            if (siteRegister.recordAll(batch) < 0) {
                std::printf("%-42s %s\n", name, qPrintable(siteRegister.error()));
                return;
            }
            batch.clear();
        }
    }
    // The planted number without its +3630 prefix, so the match lies inside the stored number and
    // not at its start.
    sought = QStringLiteral("5557731");
    std::printf("%-42s %9.1f s\n", "filling (100,000 snapshots)", fill.nsecsElapsed() / 1e9);

    QList<double> times;
    qsizetype found = 0;
    for (int i = 0; i < kSearches; ++i) {
        QElapsedTimer timer;
        timer.start();
        found = siteRegister.search(sought).size();
        times.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-42s %9.1f ms median, %.1f ms best (%lld site(s) found)\n", name,
                times.at(times.size() / 2), times.first(), static_cast<long long>(found));
    std::fflush(stdout);
}
