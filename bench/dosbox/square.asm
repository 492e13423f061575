; The menu's counterpart for the side-by-side benchmark: mode 13h, a 16 x 16
; square moved one pixel along a row at every vertical retrace (port 3DAh,
; bit 3), as the menu moves its marker. Runs until DOSBox is ended.
; Assembled by bench/dosbox_compare.py: nasm -f bin square.asm -o SQUARE.COM
        org 100h
        mov ax, 13h
        int 10h
        push word 0A000h
        pop es
        mov dx, 3DAh
        xor bx, bx              ; the square's column
frame:
.in_retrace:                    ; let the current retrace end ...
        in al, dx
        test al, 8
        jnz .in_retrace
.before_retrace:                ; ... and wait for the next one to begin
        in al, dx
        test al, 8
        jz .before_retrace
        xor al, al              ; erase it where it stood
        call square
        inc bx
        cmp bx, 320 - 16
        jb .moved
        xor bx, bx
.moved:
        mov al, 15              ; and draw it one pixel on
        call square
        jmp frame

; Fills the 16 x 16 square at column BX, rows 92 to 107, with colour AL.
square:
        mov di, 92 * 320
        add di, bx
        mov cx, 16
.row:
        push cx
        mov cx, 16
        rep stosb
        add di, 320 - 16
        pop cx
        loop .row
        ret
