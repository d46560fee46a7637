// SPDX-License-Identifier: GPL-3.0-or-later
// Input for the tests under a headless wlroots compositor, which has no devices of its own: a
// virtual pointer and a virtual keyboard with the usual evdev key map, both kept while the test
// runs so that clients keep what they bound. Commands on stdin, each answered "done" once the
// compositor has handled it: "click X Y" (left button at that point of the output), "press X Y",
// "move X Y" and "release" (a drag in steps), "key CODE" (press and release of a Linux key code,
// as a physical keyboard sends it), "keyclick CODE X Y" (a key and a click at once, which the
// client gets in one batch), "sync" (nothing).
// Usage: input_client WIDTH HEIGHT (the output's size)
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {
constexpr uint32_t leftButton = 0x110; // BTN_LEFT

struct Globals {
    wl_seat *seat = nullptr;
    zwlr_virtual_pointer_manager_v1 *pointers = nullptr;
    zwp_virtual_keyboard_manager_v1 *keyboards = nullptr;
};

void onGlobal(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
{
    auto *g = static_cast<Globals *>(data);
    const auto bind = [&](const wl_interface &i) { return wl_registry_bind(registry, name, &i, 1); };
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !g->seat)
        g->seat = static_cast<wl_seat *>(bind(wl_seat_interface));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        g->pointers
            = static_cast<zwlr_virtual_pointer_manager_v1 *>(bind(zwlr_virtual_pointer_manager_v1_interface));
    else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        g->keyboards
            = static_cast<zwp_virtual_keyboard_manager_v1 *>(bind(zwp_virtual_keyboard_manager_v1_interface));
}

void onGlobalRemove(void *, wl_registry *, uint32_t) { }

const wl_registry_listener registryListener = { onGlobal, onGlobalRemove };

// The keyboard's key map, as the compositor wants it: a file it can map.
bool sendKeymap(zwp_virtual_keyboard_v1 *keyboard)
{
    xkb_context *context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names { "evdev", "pc105", "us", "", "" };
    xkb_keymap *keymap
        = context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    char *text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    bool sent = false;
    if (text) {
        const size_t size = std::strlen(text) + 1;
        const int fd = memfd_create("keymap", MFD_CLOEXEC);
        if (fd >= 0 && write(fd, text, size) == ssize_t(size)) {
            zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, uint32_t(size));
            sent = true;
        }
        if (fd >= 0)
            close(fd);
    }
    std::free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return sent;
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    const uint32_t width = uint32_t(std::atoi(argv[1])), height = uint32_t(std::atoi(argv[2]));
    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return 1;
    Globals g;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &g);
    if (wl_display_roundtrip(display) < 0 || !g.seat || !g.pointers || !g.keyboards)
        return 1;
    zwlr_virtual_pointer_v1 *pointer
        = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(g.pointers, g.seat);
    zwp_virtual_keyboard_v1 *keyboard
        = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(g.keyboards, g.seat);
    if (!sendKeymap(keyboard) || wl_display_roundtrip(display) < 0)
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    uint32_t time = 1;
    char command[16] = {};
    while (std::scanf("%15s", command) == 1) {
        unsigned x = 0, y = 0;
        const auto button = [&](uint32_t state) {
            zwlr_virtual_pointer_v1_button(pointer, time++, leftButton, state);
            zwlr_virtual_pointer_v1_frame(pointer);
        };
        const auto key = [&](unsigned code) {
            for (const uint32_t state : { WL_KEYBOARD_KEY_STATE_PRESSED, WL_KEYBOARD_KEY_STATE_RELEASED })
                zwp_virtual_keyboard_v1_key(keyboard, time++, code, state);
        };
        unsigned code = 0;
        const bool keyClick = std::strcmp(command, "keyclick") == 0;
        if (keyClick && std::scanf("%u", &code) == 1)
            key(code);
        const bool at = keyClick || std::strcmp(command, "click") == 0 || std::strcmp(command, "press") == 0
            || std::strcmp(command, "move") == 0;
        if (at && std::scanf("%u %u", &x, &y) == 2) {
            zwlr_virtual_pointer_v1_motion_absolute(pointer, time++, x, y, width, height);
            zwlr_virtual_pointer_v1_frame(pointer);
            if (command[0] != 'm')
                button(WL_POINTER_BUTTON_STATE_PRESSED);
            if (command[0] == 'c' || keyClick)
                button(WL_POINTER_BUTTON_STATE_RELEASED);
        } else if (std::strcmp(command, "release") == 0) {
            button(WL_POINTER_BUTTON_STATE_RELEASED);
        } else if (std::strcmp(command, "key") == 0 && std::scanf("%u", &code) == 1) {
            key(code);
        } else if (std::strcmp(command, "sync") != 0) {
            return 2;
        }
        if (wl_display_roundtrip(display) < 0)
            return 1;
        std::printf("done\n");
        std::fflush(stdout);
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwp_virtual_keyboard_v1_destroy(keyboard);
    const int result = wl_display_roundtrip(display) < 0 ? 1 : 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return result;
}
