#include "sim/FactoryImage.h"

#include "config/ImageCodec.h"
#include "config/SettingsModel.h"

namespace quorda::sim {

link::ConfigImage factoryImage(int kind, int version) {
    using config::SettingsModel;
    SettingsModel model; // texts, input types, security code and timings at their defaults
    model.setValue(config::phoneFieldName(0), QString::fromLatin1(kFactoryPhone));
    // Phone 1 gets the SMS and the call of every alarm source and the life signal.
    for (const char* list :
         {"SMSst1", "VOICEst1", "SMSst2", "VOICEst2", "SMSst3", "VOICEst3", "SMSst4", "VOICEst4",
          "SMSst9", "VOICEst9", "SMSst10", "VOICEst10", "SMSst11"})
        model.setValue(QLatin1String(list), 0b1);
    model.setValue(QStringLiteral("CheckBox11"), true); // weekly life signal
    if (kind == 100) {
        model.setValue(QStringLiteral("Edit12"), QString::fromLatin1(kFactoryLocation));
        model.setPartitionRow(1, {QString::fromLatin1(kFactoryPartitionCode),
                                  QString::fromLatin1(kFactoryPartitionName)});
    }

    link::ConfigImage image{};
    image.fill(0xFF); // what no setting owns stays erased, as in a new module
    config::ImageContext context;
    context.deviceKind = kind;
    config::EncodeImage(model, image, context);
    image[link::kKindAddress] = static_cast<std::uint8_t>(kind);
    image[link::kVersionAddress] = static_cast<std::uint8_t>(version);
    return image;
}

} // namespace quorda::sim
