#pragma once
// Decoding of DIALOG (DLGTEMPLATE) and DIALOGEX (DLGTEMPLATEEX) resources.

#include "platform/res/dialog_template.h"

#include <cstdint>
#include <optional>
#include <span>

namespace res
{
// The template and its items; nullopt when the data is truncated or malformed.
std::optional<DialogTemplate> DecodeDialogTemplate(std::span<const std::uint8_t> data);
} // namespace res
