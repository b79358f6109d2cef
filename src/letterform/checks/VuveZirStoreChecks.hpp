#pragma once
#include <iostream>

// The "--self-test" entry of the letterform store: VuveZirStore::selfTest(), then one
// "PASS: " line on the stream. Throws VuveZirStore::SelfTestError at the first failed check.
namespace glyphmere::VuveZirStoreChecks {

void run(std::ostream& out = std::cout);

}  // namespace glyphmere::VuveZirStoreChecks
