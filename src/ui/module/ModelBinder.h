#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace quorda::config {
class SettingsModel;
}

namespace quorda::config::ui {

// Ties every control whose objectName is a field of the settings model to that field, in
// both directions, by the control's type alone: line edits hold texts, spin boxes numbers,
// combo boxes and radio groups choices, check boxes flags, pick lists phone masks.
//
// A change in a control is stored at once; when the model adjusts it (a clamped number, the
// output time after a unit change) the controls concerned are brought back in line.
// pushAll() shows the whole model with the controls' signals blocked, so no page rule runs.
class ModelBinder : public QObject {
    Q_OBJECT
public:
    ModelBinder(QWidget* root, SettingsModel& model, QObject* parent = nullptr);

    void pushAll();
    // Names of the fields that found a control.
    QStringList boundNames() const;

signals:
    // A control changed a field (user input or a page rule), after the model was updated.
    void edited(const QString& name);

private:
    struct Binding {
        QString name;
        QPointer<QWidget> widget;
    };
    void store(const Binding& binding);
    // Shows the model value in the control when they differ.
    void push(const Binding& binding);
    void resync();

    SettingsModel& m_model;
    std::vector<Binding> m_bindings;
    bool m_pushing = false;
};

} // namespace quorda::config::ui
