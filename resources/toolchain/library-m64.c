
/* ---- ATmega64: the controller's part ---- */

#define TICK_TOP (F_CPU / 64 / 1000 - 1)  /* timer 0 at clk/64 */
#if TICK_TOP > 255
#error "timer 0 cannot count one millisecond at this clock"
#endif

static volatile uint8_t *const kPortOut[] = {&PORTA, &PORTB, &PORTC, &PORTD, &PORTE, &PORTF, &PORTG};
static volatile uint8_t *const kPortDir[] = {&DDRA, &DDRB, &DDRC, &DDRD, &DDRE, &DDRF, &DDRG};
static volatile uint8_t *const kPortIn[] = {&PINA, &PINB, &PINC, &PIND, &PINE, &PINF, &PING};

static volatile uint8_t *PortOut(uint8_t port) { return kPortOut[port < 7 ? port : 0]; }
static volatile uint8_t *PortDir(uint8_t port) { return kPortDir[port < 7 ? port : 0]; }
static volatile uint8_t *PortIn(uint8_t port) { return kPortIn[port < 7 ? port : 0]; }

ISR(TIMER0_COMP_vect) { ++g_milliseconds; }

static uint16_t ChipTickFraction(void) {
  uint16_t us = (uint16_t)((uint32_t)TCNT0 * 1000u / (TICK_TOP + 1));
  if (TIFR & (1 << OCF0)) us += 1000;  /* a tick is due but not yet counted */
  return us;
}

static void ChipInit(void) {
  /* Free PF4-PF7 from the debug interface (the bit is written twice in a row). */
  MCUCSR = (1 << JTD);
  MCUCSR = (1 << JTD);
  /* 1 ms tick; timer 0 of this controller counts clk/64 with CS02 alone. */
  OCR0 = TICK_TOP;
  TCCR0 = (1 << WGM01) | (1 << CS02);
  TIMSK |= (1 << OCIE0);
  /* Motors: 8-bit fast PWM on OC1A, OC1B, OC1C (M1-M3) and OC3A (M4),
     directions PE4-PE7. */
  DDRB |= (1 << PB5) | (1 << PB6) | (1 << PB7);
  DDRE |= (1 << PE3) | (1 << PE4) | (1 << PE5) | (1 << PE6) | (1 << PE7);
  TCCR1A = (1 << COM1A1) | (1 << COM1B1) | (1 << COM1C1) | (1 << WGM10);
  TCCR1B = (1 << WGM12) | (1 << CS11);
  TCCR3A = (1 << COM3A1) | (1 << WGM30);
  TCCR3B = (1 << WGM32) | (1 << CS31);
  /* Converter: AVcc reference, clk/128. */
  ADMUX = (1 << REFS0);
  ADCSRA = (1 << ADEN) | (1 << ADPS2) | (1 << ADPS1) | (1 << ADPS0);
}

static void ChipSetMotor(uint8_t motor, uint8_t duty, uint8_t backwards) {
  switch (motor & 3) {
    case 0: OCR1A = duty; break;
    case 1: OCR1B = duty; break;
    case 2: OCR1C = duty; break;
    default: OCR3A = duty; break;
  }
  const uint8_t direction = (uint8_t)(1 << (PE4 + (motor & 3)));
  if (backwards) PORTE |= direction; else PORTE &= (uint8_t)~direction;
}

static int8_t ChipAdcChannel(uint8_t pin) { return (pin >> 3) == 5 ? (int8_t)(pin & 7) : -1; }

static uint16_t ChipReadAdc(uint8_t channel) {
  ADMUX = (uint8_t)((1 << REFS0) | (channel & 7));
  ADCSRA |= (1 << ADSC);
  while (ADCSRA & (1 << ADSC)) {
  }
  return ADC;
}

static void ChipUartSetBaud(long baud) {
  if (baud <= 0) return;
  const uint16_t divisor = (uint16_t)((F_CPU + 4ul * (unsigned long)baud) / (8ul * (unsigned long)baud) - 1);
  UCSR0B = 0;
  UBRR0H = (uint8_t)(divisor >> 8);
  UBRR0L = (uint8_t)divisor;
  UCSR0A = (1 << U2X0);
  UCSR0C = (1 << UCSZ01) | (1 << UCSZ00);
  UCSR0B = (1 << RXEN0) | (1 << TXEN0) | (1 << RXCIE0);
}

static void ChipUartSend(uint8_t byte) {
  while (!(UCSR0A & (1 << UDRE0))) {
  }
  UDR0 = byte;
}

ISR(USART0_RX_vect) { UartReceived(UDR0); }
