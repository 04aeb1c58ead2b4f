"""Pillow as the outside reference of the device-context tests.

resize W H OUT_W OUT_H IN OUT: box-resizes the raw RGB picture in IN, writing raw RGB to OUT.
text FONT_FILE PIXEL_SIZE TEXT...: prints "ascent descent" and then one advance width per text,
measured with Pillow's basic layout (FreeType's hinted advances).
"""
import sys

from PIL import Image, ImageFont


def resize(width, height, out_width, out_height, source, target):
    with open(source, "rb") as f:
        picture = Image.frombytes("RGB", (int(width), int(height)), f.read())
    resized = picture.resize((int(out_width), int(out_height)), Image.BOX)
    with open(target, "wb") as f:
        f.write(resized.tobytes())


def text(font_file, pixel_size, *texts):
    face = ImageFont.truetype(font_file, int(pixel_size), layout_engine=ImageFont.Layout.BASIC)
    ascent, descent = face.getmetrics()
    print(ascent, descent)
    for t in texts:
        # Pillow adds kerning in pixels to advances in 64ths of a pixel, so it hardly kerns;
        # rounding takes those traces off, leaving the sum of FreeType's advances.
        print(round(face.getlength(t)))


if __name__ == "__main__":
    {"resize": resize, "text": text}[sys.argv[1]](*sys.argv[2:])
