/*
 * Holds the only strong reference to a state object, so replacing or destroying it expires the
 * tokens that watch it.
 */
#include "base/Lifetime.h"

namespace Base {

Lifetime::Lifetime() : state(std::make_shared<State>()) {}

Lifetime::~Lifetime() = default;

void Lifetime::Restart() { state = std::make_shared<State>(); }

Lifetime::Token Lifetime::GetToken() const { return Token(state); }

Lifetime::Token Lifetime::Token::Forever() {
  Token token;
  token.forever = true;
  return token;
}

}  // namespace Base
