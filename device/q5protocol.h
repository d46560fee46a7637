// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>

// The wire format shared by the device link and the virtual keyboard's firmware.
namespace q5protocol {

constexpr std::size_t FrameLength = 9; // report id 0, opcode, seven parameter bytes
constexpr std::size_t DataBufferLength = 128; // the largest data block of a command
constexpr std::size_t NotificationLength = 12;
constexpr std::size_t NotificationLedOffset = 4; // bytes 4..10 carry the seven LED type bytes
constexpr std::size_t LedTypeLength = 7;
constexpr unsigned char ReportId = 0x00;
constexpr unsigned char FrameMarker1 = 0x55; // frame bytes 6 and 7 of most commands
constexpr unsigned char FrameMarker2 = 0xAA;

// The firmware acts on "stop macro" and "enter the boot loader" only when these exact bytes stand
// in the frame, so a stray frame cannot trigger either.
constexpr std::array<unsigned char, 3> StopMacroGuard { 0xA5, 0x5A, 0x09 };
constexpr std::array<unsigned char, 7> BootLoaderGuard { 0x51, 0x35, 0x49, 0x53, 0x50, 0xC3, 0x0F };

// Recovery (13H) carries these two parameter bytes.
constexpr unsigned char RecoveryParam1 = 0xFF;
constexpr unsigned char RecoveryParam2 = 0x1F;

enum Opcode : unsigned char {
    SetKeyboardOption = 0x02,
    SetButtonSensitivity = 0x04,
    SetLedType = 0x08,
    StopMacroSending = 0x09,
    SetKeyMatrix1 = 0x0C,
    SetKeyMatrix2 = 0x0D,
    SetIspBootLoader = 0x0F,
    SetMacroKey = 0x10,
    SetUserPicture = 0x12,
    SetRecoveryData = 0x13,
    SetCurrentProfile = 0x21,
    SetSevenColor = 0x30,
    GetFwVersion = 0x80,
    GetKeyboardOption = 0x82,
    GetButtonSensitivity = 0x84,
    GetLedType = 0x88,
    GetKeyMatrix1 = 0x8C,
    GetKeyMatrix2 = 0x8D,
    GetMacroKey = 0x90,
    GetUserPicture = 0x92,
    GetCurrentProfile = 0xA1,
    GetSevenColor = 0xB0,
};

// Opcodes from 80H on read from the keyboard.
constexpr bool isReadingOpcode(unsigned char opcode)
{
    return opcode >= 0x80;
}

} // namespace q5protocol
