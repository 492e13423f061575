; The intro's counterpart for the side-by-side benchmark: mode 13h, the whole
; screen (64000 bytes) redrawn at every vertical retrace (port 3DAh, bit 3),
; each time in the next colour, so that every row changes in every frame.
; Runs until DOSBox is ended.
; Assembled by bench/dosbox_compare.py: nasm -f bin redraw.asm -o REDRAW.COM
        org 100h
        mov ax, 13h
        int 10h
        push word 0A000h
        pop es
        mov dx, 3DAh
        xor bl, bl              ; this frame's colour
frame:
.in_retrace:
        in al, dx
        test al, 8
        jnz .in_retrace
.before_retrace:
        in al, dx
        test al, 8
        jz .before_retrace
        inc bl
        mov al, bl
        mov ah, bl
        xor di, di
        mov cx, 32000
        rep stosw
        jmp frame
