// SPDX-License-Identifier: GPL-3.0-or-later
// Placeholder with the final interface; the global settings page replaces it. The look values
// live here and the main window republishes them.
import QtQuick

Item {
    width: 340
    height: 420
    property int _Size: 11
    property color _Color: "#FF00FFFF"
    property color _ColorEnable: "#FFAAAAAA"
    property color _ColorDisable: "#80FFFFFF"
    property int _AnimationSpeed: 800
    property int skin_No: 1
    property bool isCustomBackground: false
    property string _FontFamily: "Arial"
    property var _StringList: []
    property string _Url: "https://www.example.com/q5"
    function initUI() { }
    function translateStrings() { }
}
