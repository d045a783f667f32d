#!/usr/bin/env python3
"""Regenerates passphrase_keys.txt and saved_texts.txt from a transcription of the key
derivation written apart from the C++ code, with the openssl command line for AES-128-ECB.
Run from this folder: python3 make_vectors.py"""
import base64
import subprocess

M=0xFFFFFFFF
def mix(A,B,C,D):
    A=(A+D)&M; D=(D+A)&M; A^=A>>7
    B=(B+A)&M; A=(A+B)&M; B^=(B<<13)&M
    C=(C+B)&M; B=(B+C)&M; C^=C>>17
    D=(D+C)&M; C=(C+D)&M; D^=(D<<9)&M
    A=(A+D)&M; D=(D+A)&M; A^=A>>3
    B=(B+A)&M; A=(A+B)&M; B^=(B<<7)&M
    C=(C+B)&M; B=(B+C)&M; C^=D>>15
    D=(D+C)&M; C=(C+D)&M; D^=(D<<11)&M
    return A,B,C,D
def pi_bytes():
    bits=2048+64
    def at(x):
        one=1<<bits; t=one//x; s=t; n=1; sg=-1
        while t:
            t//=x*x; s+=sg*(t//(2*n+1)); sg=-sg; n+=1
        return s
    pi=4*(4*at(5)-at(239)); fr=pi-(3<<bits)
    return list((fr>>64).to_bytes(256,'big'))
PI=pi_bytes()
class St:
    def __init__(s):
        s.di=0; s.d=PI[:]; s.mi=0; s.m=[0x55555555]*4
    def add(s,data):
        for b in data:
            s.d[s.di]^=b; s.di=(s.di+1)%256
            s.m[s.mi//4]^=b<<(8*(s.mi%4)); s.mi+=1
            if s.mi==8:
                A,B,C,D=s.m[3],s.m[2],s.m[1],s.m[0]
                for _ in range(4): A,B,C,D=mix(A,B,C,D)
                s.m=[A,B,C,D]; s.mi=0
def words(b): return [int.from_bytes(bytes(b[4*i:4*i+4]),'little') for i in range(len(b)//4)]
def wbytes(ws): return b''.join(w.to_bytes(4,'little') for w in ws)
def setup(key,rounds):
    K=words(key); sub=[]
    for Cg in (0x55555555,0xAAAAAAAA,0x33333333,0xCCCCCCCC):
        a,b,c,d,e,f,g,h=K[0],Cg,K[1],Cg,K[2],Cg,K[3],Cg
        for _ in range(8):
            a^=(b<<11)&M; d=(d+a)&M; b=(b+c)&M
            b^=c>>2; e=(e+b)&M; c=(c+d)&M
            c^=(d<<8)&M; f=(f+c)&M; d=(d+e)&M
            d^=e>>16; g=(g+d)&M; e=(e+f)&M
            e^=(f<<10)&M; h=(h+e)&M; f=(f+g)&M
            f^=g>>4; a=(a+f)&M; g=(g+h)&M
            g^=(h<<8)&M; b=(b+g)&M; h=(h+a)&M
            h^=a>>9; c=(c+h)&M; a=(a+b)&M
        sub+=[a,b,c,d,e,f,g,h]
    return max(4,min(16,rounds)),sub
def blk(ctx,block):
    n,sub=ctx; L0,L1,R0,R1=words(block)
    for r in range(n):
        A,B,C,D=mix(L0,sub[2*r],L1,sub[2*r+1])
        A,B,C,D=mix(C,D,A,B)
        T0=B^A^R0; T1=D^C^R1
        R0,R1=L0,L1; L0,L1=T0,T1
    return wbytes([R0,R1,L0,L1])
def key(p,n):
    s=St(); s.add(p); s.add([1,0,0,0,0,0,0,0][:8-s.mi])
    ctx=setup(wbytes(s.m),8)
    out=b''.join(blk(ctx,s.d[16*i:16*i+16]) for i in range(16))
    return out[:min(256,n)]


def encipher_text(passphrase, plain):
    k = key(passphrase, 16)
    whole = len(plain) // 16 * 16
    last = bytearray(16)
    last[:len(plain) - whole] = plain[whole:]
    last[15] = len(plain) - whole
    data = plain[:whole] + bytes(last)
    out = subprocess.run(['openssl', 'enc', '-aes-128-ecb', '-nopad', '-K', k.hex()],
                         input=data, capture_output=True, check=True).stdout
    return base64.b64encode(out).decode()


PASSPHRASES = [b'', b'a', b'abc', b'titok12', b'titok123', b'Jelsz\xf3 hossz\xfa', 'sportlövő'.encode('cp1250'),
               bytes(range(256)) + b'\x00\xff\r\n', bytes(7), b'x' * 255]
SAVED = [(b'titok123', 'sportlövő\r\nEdit1_Kovács János\r\nNumEdit1_123456\r\n'.encode('cp1250')),
         (b'', b''),
         ('jelszó'.encode('cp1250'), b'0123456789abcdef')]

with open('passphrase_keys.txt', 'w') as f:
    f.write('# Keys from a separate Python transcription of the passphrase derivation rules (make_vectors.py); '
            'they pin the saved-file format.\n')
    f.write('# passphrase (hex, "-" when empty)  32-byte key (hex); a 16 or 24-byte key is its prefix\n')
    for p in PASSPHRASES:
        f.write('%s %s\n' % (p.hex() or '-', key(p, 32).hex()))

with open('saved_texts.txt', 'w') as f:
    f.write('# Cipher texts built with the openssl command-line AES-128-ECB from keys of the separate Python '
            'derivation (make_vectors.py); they pin the saved-file format.\n')
    f.write('# passphrase (hex, "-" when empty)  plain text (hex, "-" when empty)  Base64 cipher text\n')
    for p, t in SAVED:
        f.write('%s %s %s\n' % (p.hex() or '-', t.hex() or '-', encipher_text(p, t)))
