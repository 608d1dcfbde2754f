#pragma once

#include <QWidget>
#include <array>

class QLineEdit;
class QMenu;

namespace quorda::config::ui {

// "Telefonszámok": the eight numbers the module calls or texts (MaskEdit1 … MaskEdit8),
// each with the context menu "Delete", "+3630", "+3620".
class PhonesPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPhones = 8;
    static constexpr int kPhoneLength = 16;

    explicit PhonesPage(QWidget* parent = nullptr);

    QLineEdit* field(int index) const { return m_fields[static_cast<std::size_t>(index)]; }
    // Shows or hides numbers 5 to 8 with their labels.
    void setUpperNumbersVisible(bool visible);
    // The menu acts on the field it was last opened on.
    QMenu* contextMenu() const { return m_menu; }

private:
    std::array<QLineEdit*, kPhones> m_fields{};
    std::array<QWidget*, kPhones> m_labels{};
    QMenu* m_menu = nullptr;
    QLineEdit* m_menuTarget = nullptr;
};

// A phone number counts as present when its first character is not a space.
bool isPhonePresent(const QString& text);

} // namespace quorda::config::ui
