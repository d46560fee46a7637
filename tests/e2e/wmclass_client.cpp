// SPDX-License-Identifier: GPL-3.0-or-later
// A small X client for the focus tests: one window with the given WM_CLASS and title, mapped until
// the X connection ends.  Usage: wmclass_client INSTANCE CLASS TITLE
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char *argv[])
{
    if (argc != 4)
        return 2;
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c))
        return 1;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    const xcb_window_t w = xcb_generate_id(c);
    const uint32_t values[] = { it.data->white_pixel };
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, it.data->root, 100, 100, 240, 120, 1,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, it.data->root_visual, XCB_CW_BACK_PIXEL, values);
    const std::string wmClass = std::string(argv[1]) + '\0' + argv[2] + '\0';
    // Names beyond ASCII are written as UTF-8, as some toolkits do.
    const bool ascii = std::all_of(wmClass.begin(), wmClass.end(), [](char ch) { return (ch & 0x80) == 0; });
    xcb_atom_t type = XCB_ATOM_STRING;
    if (!ascii) {
        xcb_intern_atom_reply_t *utf8
            = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 11, "UTF8_STRING"), nullptr);
        type = utf8 ? utf8->atom : type;
        std::free(utf8);
    }
    xcb_change_property(
        c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, type, 8, uint32_t(wmClass.size()), wmClass.data());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
        uint32_t(std::strlen(argv[3])), argv[3]);
    xcb_map_window(c, w);
    xcb_flush(c);
    while (xcb_generic_event_t *event = xcb_wait_for_event(c))
        std::free(event);
    xcb_disconnect(c);
    return 0;
}
