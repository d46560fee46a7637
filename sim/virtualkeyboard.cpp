// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtualkeyboard.h"

#include "devicechangesource.h"

namespace {

hid_device_info *enumerateNothing(unsigned short, unsigned short) { return nullptr; }
void freeNothing(hid_device_info *) { }
hid_device *openNothing(const char *) { return nullptr; }
int failSetNonblocking(hid_device *, int) { return -1; }
int failSend(hid_device *, const unsigned char *, size_t) { return -1; }
int failGet(hid_device *, unsigned char *, size_t) { return -1; }
int failReadTimeout(hid_device *, unsigned char *, size_t, int) { return -1; }
void closeNothing(hid_device *) { }

} // namespace

VirtualKeyboard::VirtualKeyboard(const QString &stateFile, QObject *parent)
    : QObject(parent)
    , m_stateFile(stateFile)
    , m_changes(new DeviceChangeSource(this))
{
}

VirtualKeyboard::~VirtualKeyboard() = default;

HidApi VirtualKeyboard::hidApi() const
{
    return HidApi { enumerateNothing, freeNothing, openNothing, failSetNonblocking, failSend, failGet,
        failSend, failGet, failReadTimeout, closeNothing };
}

bool VirtualKeyboard::saveState() const
{
    return true;
}
