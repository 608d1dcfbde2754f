#!/usr/bin/env bash
# Writes the pictures of docs/screens from the widget tests that draw the windows.
#
#   tools/make-screens.sh BUILD_DIR [FOLDER]     FOLDER: where the pictures go (docs/screens)
#
# Each test draws its windows offscreen (or on the display Xvfb gives, if DISPLAY is set) and
# saves them only when QUORDA_SCREENS_DIR names a folder; an ordinary test run saves nothing.
set -euo pipefail

build=${1:?usage: make-screens.sh BUILD_DIR [FOLDER]}
folder=$(realpath -m "${2:-$(dirname "$0")/../docs/screens}")
mkdir -p "$folder"
export QUORDA_SCREENS_DIR="$folder"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# Every test that saves pictures (tests/support/Screens.h), the end-to-end ones last.
for test in test_ui_never_stuck test_config_window_port_trouble test_ui_window_languages \
            test_gsm_auxiliary_windows test_config_window_layout test_config_safewrite_dialogs \
            test_gsm_modem_window test_devices_device_windows test_ui_shell_selection \
            test_e2e_diagnostics_windows test_e2e_upload_windows test_e2e_tracker_windows \
            test_ui_site_register_window; do
    "$build/tests/$test" -silent >/dev/null
done
echo "pictures in $folder"
