/*
 * Register numbers run profile by profile: profile 2 with 4 modes per profile, at mode 1, gives 2
 * * 4 + 1 = 9.
 */
#include "keyboard/ModeRegisters.h"

namespace kb {

unsigned currentRegisterNumber(ModeRegisters& registers) {
  const ModeRegisterList& profile = registers.selected();
  return registers.index() * profile.count() + profile.index();
}

}  // namespace kb
