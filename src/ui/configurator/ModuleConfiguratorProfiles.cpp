/*
 * Moves the configuration between the page model, the sequencer's image and files on disk. Saving
 * a profile encodes the model into the image and writes both; opening one checks the file, fills
 * image and model, and lets applyDecodedRules() bring the pages up to date. The own profile is
 * written from the image as it stands, without encoding the pages first, and is kept in the start
 * folder.
 */
#include "config/CustomProfile.h"
#include "config/ProfileCheck.h"
#include "config/ProfileFile.h"
#include "gsm/ModuleSession.h"
#include "ui/common/Prompter.h"
#include "ui/configurator/ModuleConfiguratorWindow.h"
#include "ui/module/EditTracker.h"
#include "ui/module/ModelBinder.h"

namespace quorda::config::ui {

// Profile files: "Mentés"/"Megnyitás" of the client panel and the hidden own profile.

void ModuleConfiguratorWindow::saveProfile() {
    // Encoding comes before the file dialog, so a cancelled dialog still leaves the sequencer's
    // image holding the current pages.
    link::ConfigImage& image = m_session->sequencer().image();
    EncodeImage(m_model, image, imageContext());
    m_binder->pushAll();
    const QString path = prompter().saveFileName(this, QStringLiteral("Save File (*.dat)"));
    if (path.isEmpty())
        return;
    const FileResult result = ProfileFile::write(path, image, m_model, m_kind);
    m_binder->pushAll();
    if (!result)
        prompter().inform(this, result.error);
    else
        m_edits->markClean();
}

void ModuleConfiguratorWindow::openProfile() {
    if (!resolveUnsentEdits())
        return;
    const QString path =
        prompter().openFileName(this, QStringLiteral("Save File (*.dat);;All (*.*)"));
    if (!path.isEmpty())
        openProfileFile(path);
}

bool ModuleConfiguratorWindow::openProfileFile(const QString& path) {
    // Any file would fill the image; only a profile of this window's kind may.
    if (const ProfileCheck check = checkProfileFile(path, m_kind, m_language); !check.ok()) {
        prompter().inform(this, check.message);
        return false;
    }
    const FileResult result =
        ProfileFile::open(path, m_session->sequencer().image(), m_model, imageContext());
    if (!result) {
        prompter().inform(this, result.error);
        return false;
    }
    // The rules run before markClean(), so that whatever they adjust belongs to the clean state
    // and is not taken for an edit.
    applyDecodedRules();
    m_edits->markClean();
    return true;
}

void ModuleConfiguratorWindow::saveCustomProfile() {
    const FileResult result =
        CustomProfile::save(CustomProfile::pathIn(m_startFolder), m_session->sequencer().image());
    if (!result)
        prompter().inform(this, result.error);
}

// Leaves the edit state alone; activate() marks the pages clean after calling this.
void ModuleConfiguratorWindow::loadCustomProfile() {
    // A missing or short own profile is no reason to bother the user.
    if (CustomProfile::load(CustomProfile::pathIn(m_startFolder), m_session->sequencer().image(),
                            m_model, imageContext()))
        applyDecodedRules();
}

} // namespace quorda::config::ui
