// The window's cipher component Rijndael1: the Rijndael cipher of the save and load
// commands, owned by the main window and found by name like its other components.
#pragma once

#include <QObject>

#include "cipher/rijndael_cipher.h"

namespace app {

class CipherComponent : public QObject {
    Q_OBJECT

  public:
    // Electronic codebook mode with a 128-bit key, which the saved form files use.
    explicit CipherComponent(QObject* parent = nullptr);

    cipher::RijndaelCipher& cipher() { return cipher_; }
    const cipher::RijndaelCipher& cipher() const { return cipher_; }

  private:
    cipher::RijndaelCipher cipher_;
};

}  // namespace app
