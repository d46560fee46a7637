// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture of a skin, named once: the name the documents read (skin.<name>) and the file in
// the skin folder. The skin generator's test checks this table against the files it paints, so a
// picture cannot be renamed, dropped or added on one side only.
.pragma library

var pictures = {
    background: "background.png",
    // The window frame over a custom background, as the strips around its clear inside.
    frameTop: "frame/frame_top.png",
    frameBottom: "frame/frame_bottom.png",
    frameLeft: "frame/frame_left.png",
    frameRight: "frame/frame_right.png",
    decorationL: "frame/decoration_l.png",
    decorationR: "frame/decoration_r.png",
    web0: "frame/web_0.png",
    web1: "frame/web_1.png",
    listUp: "list_up/bar.png",
    setting0: "list_up/setting_0.png",
    setting1: "list_up/setting_1.png",
    minimize0: "list_up/minimize_0.png",
    minimize1: "list_up/minimize_1.png",
    listDown: "list_dn/bar.png",
    btnTotal0: "list_dn/btn_0.png",
    btnTotal1: "list_dn/btn_1.png",
    fw0: "list_pf/fw_0.png",
    fw1: "list_pf/fw_1.png",
    listPf: "list_pf/panel.png",
    listFnBtn0: "list_fn/btn_0.png",
    listFnBtn1: "list_fn/btn_1.png",
    listFn: "list_fn/panel.png",
    listCenter: "list_center/center.png",
    // Banded panels: the sides with one middle column, and the rows that are not one colour.
    fnKeydefineBackground: "list_center/fn_keydefine.png",
    fnKeydefineBands: "list_center/fn_keydefine_bands.png",
    fnCommonBackground: "list_center/fn_common.png",
    fnCommonBands: "list_center/fn_common_bands.png",
    fnColorBackground: "list_center/fn_color.png",
    fnColorBands: "list_center/fn_color_bands.png",
    settingBackground: "list_center/setting.png",
    settingPanel: "list_center/setting_panel.png",
    settingPanelBands: "list_center/setting_panel_bands.png",
    modelKB: "model_kb/model.png",
    modelKBBands: "model_kb/model_bands.png",
    // The sibling model's pictures; no page of this model shows them.
    modelQ6Color: "model_ms/model_Q6_Color.png",
    modelQ6KeyDefine: "model_ms/model_Q6_KeyDefine.png",
    slider: "common/slider.png",
    sliderFiller0: "common/slider_filler_0.png",
    sliderFiller1: "common/slider_filler_1.png",
    slider11Base: "common/slider11_base.png",
    slider11Filler0: "common/slider11_filler_0.png",
    slider11Filler1: "common/slider11_filler_1.png",
    btnGroup4Base: "common/btngroup4_base.png",
    btnGroup8Base: "common/btngroup8_base.png",
    btnGroupFiller0: "common/btngroup_filler_0.png",
    btnGroupFiller1: "common/btngroup_filler_1.png",
    chk0: "common/chk_0.png",
    chk1: "common/chk_1.png",
    line: "common/line.png",
    filelist: "common/filelist.png",
    btnFileListFrame: "common/filelist_frame.png",
    btnFrame: "common/btn_frame.png",
    add0: "common/add_0.png",
    add1: "common/add_1.png",
    record0: "common/record_0.png",
    record1: "common/record_1.png",
    stop0: "common/stop_0.png",
    stop1: "common/stop_1.png",
    delete0: "common/delete_0.png",
    delete1: "common/delete_1.png",
    cut0: "common/cut_0.png",
    cut1: "common/cut_1.png",
    paste0: "common/paste_0.png",
    paste1: "common/paste_1.png",
    copy0: "common/copy_0.png",
    copy1: "common/copy_1.png",
    btn0: "common/btn_0.png",
    btn1: "common/btn_1.png",
    palette0: "common/palette_0.png",
    palette1: "common/palette_1.png",
    colorBar: "common/colorbar.png",
    inputBox: "common/input_box.png"
}

// Files the documents address by a name they make rather than through the table ("*" any text):
// the key pictures of every key type (HardwareLayout.keyPicture) and the function menu's icons.
var byPattern = ["model_kb/k*-0.png", "model_kb/k*-1.png", "list_fn/fn*_0.png", "list_fn/fn*_1.png"]

// The folder of skin number skinNo, as the documents address it.
function folder(skinNo) {
    return "file:modules/img/skin" + skinNo + "/"
}

// Every picture of the table by its name, its file in the given skin folder; with no folder, every
// name maps to "" (a document root that shows no pictures).
function inFolder(skinFolder) {
    var urls = {}
    for (var name in pictures)
        urls[name] = skinFolder ? skinFolder + pictures[name] : ""
    return urls
}
