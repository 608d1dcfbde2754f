#pragma once

#include "base/FileResult.h"
#include "base/UiText.h"
#include "gsm/SimPhonebook.h"

#include <QString>

namespace quorda::gsm {

// "SIM nevek" files (*.sim): CR LF lines in the Central European code page.
//   line 1          the grid's row count (header row included), decimal
//   lines 2r, 2r+1  number and name of grid row r, r = 1..250
// Always 501 lines; the SIM location column is not stored.
class SimPhonebookFile {
public:
    static constexpr int kLineCount = 1 + 2 * SimPhonebook::kMaxRows;
    static inline const QString kExtension = QStringLiteral("sim");

    static QByteArray encode(const SimPhonebook& phonebook);
    // Fills the grid from the bytes; a first line that is not a number leaves the grid as it
    // was and says why. Lines missing at the end give empty cells.
    static quorda::FileResult decode(const QByteArray& bytes, SimPhonebook& phonebook);

    // Written through a temporary file that replaces the old one only when complete.
    static quorda::FileResult save(const QString& path, const SimPhonebook& phonebook);

    // Checks a whole file before any of it is used: a number on line 1, 501 lines (a file cut
    // short would otherwise empty the SIM locations its missing rows stand for), text only, in
    // the code page. A file in UTF-8 (an editor's default) is converted into the code page with
    // a notice, or refused when it holds characters the code page has not. On success
    // codePageBytes holds the file as decode() takes it.
    static quorda::FileResult check(const QByteArray& bytes, QByteArray& codePageBytes,
                                    QString& notice, const QString& path, Language language);

    // Reads, checks and decodes; the grid is left as it was when the file is refused. A
    // conversion notice goes to *notice when given.
    static quorda::FileResult load(const QString& path, SimPhonebook& phonebook,
                                   QString* notice = nullptr,
                                   Language language = Language::English);
};

} // namespace quorda::gsm
