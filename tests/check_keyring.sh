#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The sending secret in a real keyring: gnome-keyring's Secret Service, unlocked, in a D-Bus
# session and home of the check's own. KeyringTest moves an earlier version's secret out of the
# settings file and saves one typed in "Клас…"; secret-tool, the keyring's own client, must
# then find it under the program's service and name; and another run of the test reads it.
#   check_keyring.sh KEYRING_TEST WORK
set -euo pipefail
test_program=$1 work=$2
rm -rf "$work"
mkdir -p "$work/home" "$work/runtime" "$work/settings"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/home/data" \
    XDG_CONFIG_HOME="$work/home/config" TREVIKA_KEYRING_WORK="$work/settings" \
    QT_QPA_PLATFORM=offscreen TEST_PROGRAM="$test_program"
dbus-run-session -- bash -euo pipefail -c '
    # A new login keyring with this password, unlocked, serving the Secret Service.
    printf trevika | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    "$TEST_PROGRAM" aTypedSecretGoesToTheKeyringAndNeverToTheFile
    kept=$(secret-tool lookup server Trevika user class-sending-secret)
    if [ "$kept" != typed-s3cret ]; then
        echo "secret-tool finds \"$kept\" under Trevika, class-sending-secret, not typed-s3cret"
        secret-tool search --all server Trevika || true
        exit 1
    fi
    "$TEST_PROGRAM" anotherRunReadsTheSecretFromTheKeyring
' 2> >(grep -v "Failed to set fd limit" >&2)
echo "the secret is in the keyring, and only there"
