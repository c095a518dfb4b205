# Builds main.hex for the ATmega64 eight-port board.
MCU = atmega64
F_CPU = 16000000UL
