
CC = avr-gcc
OBJCOPY = avr-objcopy
CFLAGS = -mmcu=$(MCU) -DF_CPU=$(F_CPU) -Os -std=gnu99 -Wall \
	-funsigned-char -funsigned-bitfields -ffunction-sections -fdata-sections \
	-MMD -MP -MF .dep/$(@F).d
LDFLAGS = -mmcu=$(MCU) -Wl,--gc-sections
OBJECTS = main.o library.o

.PHONY: all clean

all: main.hex

main.hex: main.elf
	$(OBJCOPY) -O ihex -R .eeprom main.elf main.hex

main.elf: $(OBJECTS)
	$(CC) $(LDFLAGS) -o $@ $(OBJECTS)

%.o: %.c | .dep
	$(CC) $(CFLAGS) -c $< -o $@

.dep:
	mkdir -p .dep

clean:
	rm -f main.hex main.elf $(OBJECTS)
	rm -rf .dep

-include $(wildcard .dep/*.d)
