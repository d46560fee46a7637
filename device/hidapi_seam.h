// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <hidapi/hidapi.h>

// Every HID call of the program goes through one of these tables, so the virtual keyboard and the
// call tracer can stand in for (or wrap) the real hidapi. The functions keep hidapi's signatures
// and contracts.
struct HidApi {
    hid_device_info *(*enumerate)(unsigned short vendorId, unsigned short productId);
    void (*free_enumeration)(hid_device_info *devs);
    hid_device *(*open_path)(const char *path);
    int (*set_nonblocking)(hid_device *dev, int nonblock);
    int (*send_feature_report)(hid_device *dev, const unsigned char *data, size_t length);
    int (*get_feature_report)(hid_device *dev, unsigned char *data, size_t length);
    int (*write)(hid_device *dev, const unsigned char *data, size_t length);
    int (*read)(hid_device *dev, unsigned char *data, size_t length);
    int (*read_timeout)(hid_device *dev, unsigned char *data, size_t length, int milliseconds);
    void (*close)(hid_device *dev);
};

// The table that calls the system's hidapi (hidraw back end). On hidapi before 0.14 its open first
// checks itself that the path opens and answers as a hidraw node.
const HidApi &systemHidApi();
