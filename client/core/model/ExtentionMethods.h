#pragma once
// Small operations every screen uses, under one name: the text formatting (client/core/text), the node helpers
// of the runtime, version numbers, enumerations parsed from reply fields, and the diagnostic log.

#include <string_view>

#include "client/core/model/FieldText.h"
#include "client/core/model/Log.h"
#include "client/core/runtime/NodeHelpers.h"
#include "client/core/text/ExtentionMethodsText.h"

namespace tarvolo::ExtentionMethods {

using ::tarvolo::Log;
using ::tarvolo::runtime::DestroyAllChild;
using ::tarvolo::runtime::SetupButtonWithCooldown;

// A version text as a number: its digits and first "." ("1.2.3" gives 1.23); 0 when there are no digits, and 0
// with a log line when the number does not fit a float.
float ConvertToNum(std::string_view version);

}  // namespace tarvolo::ExtentionMethods
