/*
 * Sets the owned cipher's mode and key size once, at construction.
 */
#include "app/cipher_component.h"

namespace app {

CipherComponent::CipherComponent(QObject* parent) : QObject(parent) {
    cipher_.setMode(cipher::cmECB);
    cipher_.setKeySize(cipher::ks128);
}

}  // namespace app
