// SPDX-License-Identifier: GPL-3.0-or-later
#include "hidapi_seam.h"

#if HID_API_VERSION < HID_API_MAKE_VERSION(0, 14, 0)
#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {

#if HID_API_VERSION < HID_API_MAKE_VERSION(0, 14, 0)
// hidapi before 0.14 frees the device and then writes into it when the node it opened refuses
// HIDIOCGRDESCSIZE (a vanishing node, or a path that is no hidraw node at all). Asking first
// leaves only the race with an unplug between the two opens.
hid_device *guardedOpenPath(const char *path)
{
    if (!path)
        return nullptr;
    const int fd = ::open(path, O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    int descriptorSize = 0;
    const bool answers = ::ioctl(fd, HIDIOCGRDESCSIZE, &descriptorSize) >= 0;
    ::close(fd);
    return answers ? hid_open_path(path) : nullptr;
}
#else
hid_device *guardedOpenPath(const char *path)
{
    return hid_open_path(path);
}
#endif

} // namespace

const HidApi &systemHidApi()
{
    // hid_init once before handles may be opened from several threads.
    static const HidApi api = [] {
        hid_init();
        return HidApi { hid_enumerate, hid_free_enumeration, guardedOpenPath, hid_set_nonblocking,
            hid_send_feature_report, hid_get_feature_report, hid_write, hid_read, hid_read_timeout,
            hid_close };
    }();
    return api;
}
