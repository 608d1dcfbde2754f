#pragma once

#include <QWidget>

namespace quorda::config::ui {

// "Hangok": one WAV file per input. A click on a file field picks the file; the upload
// buttons belong to the voice upload and stay disabled until it exists.
class VoicePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRows = 4;
    explicit VoicePage(QWidget* parent = nullptr);
};

} // namespace quorda::config::ui
