# Builds main.hex for the ATmega16 boards (five-port and eight-port).
MCU = atmega16
F_CPU = 8000000UL
