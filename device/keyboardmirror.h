// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commandqueue.h"

#include <QByteArray>
#include <QMap>
#include <QVariantList>

#include <array>

// The link's copy of the keyboard's memory: what each reading command would answer, as the
// keyboard holds it (device scale, raw bytes). Kept current by the commands the keyboard took and
// by the answers it gave; a part never written nor read is unknown and answers like a failed read.
class KeyboardMirror {
public:
    // One command the keyboard took (a write) or answered (a read).
    void take(const DeviceCommand &command);
    // A read of that part failed: what the keyboard holds there is not known any more.
    void forget(const DeviceCommand &read);
    // The keyboard may have changed (gone, replaced): nothing is known.
    void clear() { *this = KeyboardMirror(); }
    // The keyboard announced new lighting bytes for its current profile.
    void takeNotification(const QVariantList &ledType);
    // A copy that shares no data with this one, for another thread: Qt's containers tell whether
    // they are shared with an unordered read, so a plain copy read there while this thread changes
    // the original is a data race.
    KeyboardMirror unshared() const;

    // The answer a reading command would get: response frame bytes 2 ... 8 and its block; false when
    // that part is unknown (the outputs are then left alone).
    bool answer(uchar opcode, uchar param1, uchar param2, DeviceCommand::Frame &response, uchar *block) const;

    // Convenience views of the same.
    bool firmwareVersion(ushort &version, uchar &layoutByte) const;
    bool keyboardOptions(std::array<uchar, 3> &options) const;
    bool sensitivity(uchar &value) const;
    bool currentProfile(uchar &profile) const;

private:
    struct Profile {
        QByteArray ledType; // 7 bytes, empty: unknown
        QMap<int, QByteArray> blocks; // keyed by blockKey(); 128 or 64 bytes
    };
    static int blockKey(uchar opcode, uchar param1, uchar param2);
    Profile *profile();
    const Profile *profile() const;

    QByteArray m_version; // response bytes 2 ... 4 of 80H
    QByteArray m_options; // 3 bytes
    QByteArray m_sensitivity; // 1 byte
    int m_profile = -1; // unknown
    QMap<int, Profile> m_profiles;
    QMap<int, QByteArray> m_macros; // by slot
};
