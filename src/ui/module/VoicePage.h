#pragma once

#include <QWidget>

class QLineEdit;
class QProgressBar;

namespace quorda::config::ui {

// "Hangok": one WAV file per input. A click on a file field asks for the file, an upload
// button sends its row's file; what happens then is the voice upload's (the page only tells).
class VoicePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRows = 4;
    explicit VoicePage(QWidget* parent = nullptr);

    // Row 0..3 (inputs 1 to 4).
    QString file(int row) const;
    void setFile(int row, const QString& path);
    void showProgress(int value, int maximum, bool visible);

signals:
    void fileFieldClicked(int row);
    void uploadClicked(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_files[kRows] = {};
    QProgressBar* m_progress = nullptr;
};

} // namespace quorda::config::ui
