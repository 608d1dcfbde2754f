#pragma once

#include <QWidget>

class QFrame;

namespace quorda::config::ui {

// "Egyéb": calling options, SMS redirection, security code, input filter, restore text,
// the version-dependent options and, for the ContactID/SMS communicator, the PSTN gains.
class OtherPage : public QWidget {
    Q_OBJECT
public:
    explicit OtherPage(QWidget* parent = nullptr);

    QFrame* pstnPanel() const { return m_pstn; }
    // The redirection target is chosen only while redirection is on; also run after decoding.
    void applyRedirectionRule();

signals:
    void pstnSendRequested();

private:
    QFrame* m_pstn = nullptr;
};

} // namespace quorda::config::ui
