// SPDX-License-Identifier: GPL-3.0-or-later
#include "hidapi_seam.h"

const HidApi &systemHidApi()
{
    // hid_init once before handles may be opened from several threads.
    static const HidApi api = [] {
        hid_init();
        return HidApi { hid_enumerate, hid_free_enumeration, hid_open_path, hid_set_nonblocking,
            hid_send_feature_report, hid_get_feature_report, hid_write, hid_read, hid_read_timeout,
            hid_close };
    }();
    return api;
}
