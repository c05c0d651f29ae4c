// Test-only settings of the printer layer.
#pragma once

namespace printer::testing {

// How long a hand-over to the spooler may take; 0 puts back the 10 s.
void SetSpoolerTimeout(int ms);

}  // namespace printer::testing
