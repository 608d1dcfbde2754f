#include "ui/devices/MemoryMapForm.h"

#include "devices/CidDigitCodec.h"
#include "devices/DeviceSession.h"
#include "ui/devices/ControlNames.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

namespace quorda::devices::ui {
namespace {

// What a switched-off message shows until the device has been read.
const QString kDefaultMessage = QStringLiteral("FFFFFFFFFFF");

// A digit field keeps only the digits its codec takes, the cursor at the end.
void keepRuled(QLineEdit* edit, const QString& typed, QString (*rule)(const QString&)) {
    const QString ruled = rule(typed);
    if (ruled != typed)
        edit->setText(ruled);
    edit->setCursorPosition(static_cast<int>(edit->text().size()));
}

} // namespace

MemoryMapForm::MemoryMapForm(const MemoryMap& map, QObject* parent) : QObject(parent), m_map(map) {}

const MemoryField& MemoryMapForm::field(const QString& name) const {
    const MemoryField* found = findField(m_map, name);
    Q_ASSERT_X(found, "MemoryMapForm", "a control for a field its map does not have");
    return *found;
}

QComboBox* MemoryMapForm::choice(const QString& name, TextId items, QWidget* parent, Use use) {
    field(name);
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    m_items.append({box, items});
    if (use == Use::Edit)
        connect(box, &QComboBox::activated, this, [this, name] { markEdited(name); });
    bind(
        name, [box] { return QString::number(box->currentIndex()); },
        [box](const QString& value) { box->setCurrentIndex(value.toInt()); });
    return box;
}

QLineEdit* MemoryMapForm::digits(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name == field::kAccount ? QString(control::kClientCode) : name);
    edit->setMaxLength(field(name).width);
    edit->setMaximumWidth(80);
    connect(edit, &QLineEdit::textEdited, this, [this, edit, name](const QString& typed) {
        keepRuled(edit, typed, &CidDigitCodec::normalizeAccount);
        markEdited(name);
    });
    bind(
        name, [edit] { return edit->text(); }, [edit](const QString& v) { edit->setText(v); });
    return edit;
}

QLineEdit* MemoryMapForm::text(const QString& name, QWidget* parent) {
    const int limit = field(name).limit;
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(limit);
    // What the device can store: printable ASCII, ended by a CR it adds itself.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\x20-\\x7E]{0,%1}").arg(limit)), edit));
    connect(edit, &QLineEdit::textEdited, this, [this, name] { markEdited(name); });
    bind(
        name, [edit] { return edit->text(); }, [edit](const QString& v) { edit->setText(v); });
    return edit;
}

QSpinBox* MemoryMapForm::number(const QString& name, QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(1, field(name).limit);
    spin->setValue(1);
    connect(spin, &QSpinBox::editingFinished, this, [this, name] { markEdited(name); });
    connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, [this, spin, name] {
        if (spin->hasFocus())
            markEdited(name);
    });
    bind(
        name, [spin] { return QString::number(spin->value()); },
        [spin](const QString& value) { spin->setValue(value.toInt()); });
    return spin;
}

QList<MemoryMapForm::MessageRow> MemoryMapForm::messages(QWidget* parent,
                                                         const QStringList& names) {
    QStringList order = names;
    if (order.isEmpty()) {
        for (const MemoryField& f : m_map.fields) {
            if (hasSwitch(f))
                order << QString::fromLatin1(f.name);
        }
    }
    QList<MessageRow> rows;
    for (const QString& name : std::as_const(order)) {
        const MemoryField& f = field(name);
        Q_ASSERT(hasSwitch(f));
        const QString on = switchName(f);
        MessageRow row{name, new QCheckBox(parent), new QLineEdit(kDefaultMessage, parent)};
        row.box->setObjectName(on);
        row.text->setObjectName(name);
        row.text->setMaxLength(f.width);
        row.text->setEnabled(false);
        QLineEdit* text = row.text;
        QCheckBox* box = row.box;
        connect(box, &QCheckBox::clicked, this, [this, text, on](bool checked) {
            text->setEnabled(checked);
            markEdited(on);
        });
        connect(text, &QLineEdit::textEdited, this, [this, text, name](const QString& typed) {
            keepRuled(text, typed, &CidDigitCodec::normalizeMessage);
            markEdited(name);
        });
        bind(
            on, [box] { return switchText(box->isChecked()); },
            [box, text](const QString& value) {
                const bool checked = switchOn(value);
                box->setChecked(checked);
                text->setEnabled(checked);
            });
        bind(
            name, [text] { return text->text(); }, [text](const QString& v) { text->setText(v); });
        rows.append(row);
    }
    return rows;
}

void MemoryMapForm::bind(const QString& name, std::function<QString()> get,
                         std::function<void(const QString&)> set) {
    m_bindings.append({name, std::move(get), std::move(set)});
}

DeviceValues MemoryMapForm::editedValues() const {
    DeviceValues edited;
    for (const QString& name : m_edited)
        edited[name] = QString();
    for (const Binding& binding : m_bindings) {
        if (m_edited.contains(binding.name))
            edited[binding.name] = binding.get();
    }
    return edited;
}

void MemoryMapForm::showValues(const DeviceValues& values) {
    for (const Binding& binding : std::as_const(m_bindings))
        binding.set(values.value(binding.name));
    m_edited.clear();
    emit valuesShown();
}

QLabel* MemoryMapForm::makeDeviceLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(control::kDeviceLabel);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 3);
    label->setFont(font);
    return label;
}

MemoryMapForm::TransferBar MemoryMapForm::makeTransferBar(QWidget* parent, QBoxLayout* layout,
                                                          QPushButton* lead) {
    TransferBar bar;
    bar.progress = new QProgressBar(parent);
    bar.progress->setObjectName(control::kProgress);
    bar.progress->hide();
    layout->addWidget(bar.progress);
    bar.message = new QLabel(parent);
    bar.message->setObjectName(control::kStatusMessage);
    bar.message->hide();
    layout->addWidget(bar.message);

    auto* buttons = new QHBoxLayout;
    if (lead)
        buttons->addWidget(lead);
    const std::pair<QPushButton**, QLatin1String> made[] = {{&bar.send, control::kSendButton},
                                                            {&bar.read, control::kReadButton},
                                                            {&bar.stop, control::kStopButton},
                                                            {&bar.quit, control::kQuitButton}};
    for (const auto& [button, name] : made) {
        *button = new QPushButton(parent);
        (*button)->setObjectName(name);
    }
    buttons->addWidget(bar.send);
    buttons->addWidget(bar.read);
    buttons->addWidget(bar.stop);
    buttons->addStretch();
    buttons->addWidget(bar.quit);
    layout->addLayout(buttons);
    return bar;
}

void MemoryMapForm::TransferBar::setTexts(Language language) const {
    send->setText(uiText(TextId::DeviceSendButton, language));
    read->setText(uiText(TextId::DeviceReadButton, language));
    quit->setText(uiText(TextId::DeviceQuitButton, language));
    stop->setText(uiText(TextId::TrackerStopButton, language));
}

void MemoryMapForm::TransferBar::enable(bool enabled) const {
    send->setEnabled(enabled);
    read->setEnabled(enabled);
}

bool MemoryMapForm::TransferBar::start(DeviceSession& session, const MemoryMapForm* form) const {
    if (session.busy())
        return false;
    progress->setValue(0);
    if (form)
        session.send(form->editedValues());
    else
        session.read();
    return true;
}

void MemoryMapForm::follow(DeviceSession& session, QProgressBar* progress) {
    connect(&session, &DeviceSession::progressChanged, progress, [progress](int done, int total) {
        progress->setMaximum(total);
        progress->setValue(done);
    });
    connect(&session, &DeviceSession::readFinished, this,
            [this, &session] { showValues(session.values()); });
    connect(&session, &DeviceSession::sendFinished, this,
            [this, &session] { showValues(session.values()); });
}

QLabel* MemoryMapForm::caption(TextId id, QWidget* parent) {
    auto* label = new QLabel(parent);
    m_captions.append({label, id});
    return label;
}

void MemoryMapForm::setLanguage(Language language) const {
    for (const auto& [label, id] : m_captions)
        label->setText(uiText(id, language));
    for (const auto& [box, id] : m_items) {
        const QStringList items = uiText(id, language).split(QLatin1Char('|'));
        const int current = box->currentIndex();
        for (int i = 0; i < items.size(); ++i) {
            if (i < box->count())
                box->setItemText(i, items.at(i));
            else
                box->addItem(items.at(i));
        }
        box->setCurrentIndex(current < 0 ? 0 : current);
    }
}

QString MemoryMapForm::switchText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

bool MemoryMapForm::switchOn(const QString& value) {
    return value == QLatin1String("1");
}

void MemoryMapForm::retranslate(QLabel* label, TextId id, Language from, Language to) {
    if (label->text() == uiText(id, from))
        label->setText(uiText(id, to));
}

} // namespace quorda::devices::ui
